/*
 * Checks how FieldReader splits text into string and integer fields and how it counts lines. A
 * reader is built over the whole text and a starting line number, and each read call consumes one
 * field together with the comma or line end that closes it. When the text is used up, the status
 * is no longer Ok, and the loops here stop on that.
 */
#include "core/files/FieldReader.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

// Reads until the status is anything but Ok, so a trailing separator adds no empty field at the
// end: "a\r\n" gives just "a".
QStringList allFields(const QString& text) {
    FieldReader reader(text, 1);
    QStringList fields;
    QString field;
    while (reader.readString(&field) == FieldReader::Status::Ok)
        fields << field;
    return fields;
}

struct FieldCase {
    QString text;
    QStringList fields;
};

TEST(FieldReader, StringFields) {
    // Text after a closing quote up to the comma is dropped. Unquoted fields are trimmed, while
    // quoted ones keep their blanks. "\r\n" counts as one line end, but a lone "\n" or "\r" each
    // close a field. An unclosed quote stops at the line end, and a quote inside an unquoted field
    // is kept as a character.
    const FieldCase cases[] = {
        {R"("a, b" junk,c)", {"a, b", "c"}},
        {"  x  ,  \"  y \"  ", {"x", "  y "}},
        {"\"a\"\r\n\"b\"\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"\"open\r\nnext", {"open", "next"}},
        {"x\"y\",z", {"x\"y\"", "z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(allFields(c.text), c.fields);
    }
}

struct IntegerCase {
    QString text;
    FieldReader::Status status;
    int value;
};

TEST(FieldReader, IntegerFields) {
    using S = FieldReader::Status;
    // Decimals round half away from zero: 8.5 gives 9 and -2.5 gives -3. An empty field reads 0,
    // and a quoted number reads like a bare one. 32767 is accepted while 70000 is out of range.
    const IntegerCase cases[] = {
        {"12", S::Ok, 12},         {" 12  ", S::Ok, 12},        {"", S::Ok, 0},
        {"8.25", S::Ok, 8},        {"8.5", S::Ok, 9},           {"-2.5", S::Ok, -3},
        {"-7", S::Ok, -7},         {"\"3\"", S::Ok, 3},         {"32767", S::Ok, 32767},
        {"abc", S::NotANumber, 0}, {"1a", S::NotANumber, 0},    {".", S::NotANumber, 0},
        {"-", S::NotANumber, 0},   {"1.2.3", S::NotANumber, 0}, {"70000", S::OutOfRange, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The comma makes each case one closed field rather than the end of the text, which would
        // give Ended.
        const QString text = c.text + ",";
        FieldReader reader(text, 1);
        // Starting at -99 shows whether a successful read actually wrote the value.
        int value = -99;
        EXPECT_EQ(reader.readInteger(&value), c.status);
        if (c.status == S::Ok) {
            EXPECT_EQ(value, c.value);
        }
    }
    FieldReader ended(u"", 1);
    int value = 0;
    EXPECT_EQ(ended.readInteger(&value), S::Ended);
}

TEST(FieldReader, CountsLines) {
    // Counting starts at 5. Reading "b" consumes its "\r\n", so the line is 6. Reading "c" ("\n")
    // and "d" ("\r\n") brings it to 8, with nothing left.
    FieldReader reader(u"a,b\r\nc\nd\r\n", 5);
    QString field;
    reader.readString(&field);
    reader.readString(&field);
    EXPECT_EQ(reader.line(), 6);
    reader.readString(&field);
    reader.readString(&field);
    EXPECT_EQ(reader.line(), 8);
    EXPECT_TRUE(reader.atEnd());
}

} // namespace
