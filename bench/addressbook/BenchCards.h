#pragma once

#include <QByteArray>
#include <QString>

namespace tarvok {

// The bench's address book: cards of one, two or three numbers (every third card has more
// than one), vCard 3.0 and 4.0 by turns, names with umlauts. Every number is unique, so
// every one becomes an entry.
inline constexpr int kBenchCards = 5000;

QString BenchCardFile(int index); // "card-00042.vcf"
int BenchCardNumbers(int index);
// `variant` changes the card's first number, for a card changed on the server.
QByteArray BenchCard(int index, int variant = 0);

// Writes cards 0..count-1 into `folder` (a Radicale address book's storage folder, before
// the server starts): thousands of PUTs would take minutes. Returns how many numbers they
// hold, or -1 when a file could not be written.
int SeedBenchCards(const QString& folder, int count);

} // namespace tarvok
