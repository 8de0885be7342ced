#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace tarvok {

// JSON text laid out byte for byte as QJsonDocument::Indented lays it out, written straight
// from the values: building a QJsonObject of thousands of ETags and ties took most of a small
// sync's time. Keys must come in the order QJsonObject keeps them (sorted); the caller sees to
// that.
class IndentedJson {
public:
    IndentedJson();

    void beginObject(const char* key = nullptr);
    void beginArray(const char* key = nullptr);
    void end();
    void value(const QString& key, const QString& text);
    void value(const char* key, const QString& text);
    void value(const char* key, qint64 number);

    // The text once every object and array has ended.
    const QByteArray& text() const { return m_text; }

private:
    void open(char bracket, const char* key);
    void nextMember();
    void appendKey(const char* key);
    void appendString(const QString& text);
    void appendEscaped(const QString& text);

    struct Level {
        char closing;
        bool empty;
    };
    QByteArray m_text;
    std::vector<Level> m_levels;
};

} // namespace tarvok
