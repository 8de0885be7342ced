/*
 * Builds the bench's vCard text from nothing but a card index, so every run writes the same book.
 * BenchCard takes names from the shared name tables, the count of numbers from BenchCardNumbers
 * and each TEL line from telLine. SeedBenchCards writes that text into one file per index and adds
 * up the numbers, so a caller can compare the total with what a sync brings back.
 */
#include "BenchCards.h"

#include "../BenchNames.h"

#include <QDir>
#include <QFile>

namespace tarvok {

namespace {

struct Phone {
    const char* type3; // vCard 3.0
    const char* type4; // vCard 4.0
    int area;
};
const Phone kPhones[] = {{"CELL", "cell", 171}, {"HOME", "home", 30}, {"WORK", "work", 89}};

// Seven digits from the card and the number's place on it: unique over the whole book.
int subscriber(int index, int tel, int variant) {
    // index*3 + tel keeps the numbers of one card apart, since tel is below 3. For index 4, tel 1:
    // 1000013; variant 1 gives 1020013, above every variant-0 value while index*3 + 2 stays below
    // 20000.
    return 1000000 + index * 3 + tel + variant * 20000;
}

QByteArray telLine(bool version4, int index, int tel, int variant) {
    const Phone& phone = kPhones[tel];
    const QByteArray digits = QByteArray::number(subscriber(index, tel, variant));
    // vCard 4.0 writes the number as a tel: URI with dashes, 3.0 as plain text; card 0, tel 0
    // gives "TEL;TYPE=CELL:+49 171 1000000".
    if (version4)
        return "TEL;VALUE=uri;TYPE=" + QByteArray(phone.type4) + ":tel:+49-" +
               QByteArray::number(phone.area) + "-" + digits + "\r\n";
    return "TEL;TYPE=" + QByteArray(phone.type3) + ":+49 " + QByteArray::number(phone.area) + " " +
           digits + "\r\n";
}

} // namespace

QString BenchCardFile(int index) {
    return QStringLiteral("card-%1.vcf").arg(index, 5, 10, QLatin1Char('0'));
}

// 1 666 cards with two numbers, 334 of them with three: 7 000 numbers on 5 000 cards.
int BenchCardNumbers(int index) {
    // Index 0 gives 1, index 5 gives 2 and index 2 gives 3 numbers.
    if (index % 3 != 2)
        return 1;
    return index % 15 == 2 ? 3 : 2;
}

QByteArray BenchCard(int index, int variant) {
    // Odd indexes are vCard 4.0, even ones 3.0.
    const bool version4 = index % 2 == 1;
    const QByteArray surname = kBenchSurnames[(index * 7) % 16];
    const QByteArray firstName = kBenchFirstNames[(index * 3) % 7];
    const QByteArray uid = "card-" + QByteArray::number(index);
    QByteArray card = "BEGIN:VCARD\r\nVERSION:" + QByteArray(version4 ? "4.0" : "3.0") +
                      "\r\nUID:" + uid + "\r\nN:" + surname + ";" + firstName +
                      ";;;\r\nFN:" + firstName + " " + surname + "\r\n";
    for (int tel = 0; tel < BenchCardNumbers(index); ++tel)
        card += telLine(version4, index, tel, tel == 0 ? variant : 0);
    return card + "END:VCARD\r\n";
}

int SeedBenchCards(const QString& folder, int count) {
    int numbers = 0;
    for (int index = 0; index < count; ++index) {
        QFile file(QDir(folder).filePath(BenchCardFile(index)));
        // Stops at the first failure; files written before it stay in the folder.
        if (!file.open(QIODevice::WriteOnly) || file.write(BenchCard(index)) < 0)
            return -1;
        numbers += BenchCardNumbers(index);
    }
    return numbers;
}

} // namespace tarvok
