#pragma once

// What the main window tests share: a phone book of four entries, three of them in
// "Büro 1", and the status line the lists show.

#include "support/WindowFixture.h"

#include <QString>
#include <QStringList>

inline const QString kStatusListe =
    QStringLiteral("Doppelklick für Anwahl oder rechte Maustaste für Menü");

inline const QStringList kEntries{
    QStringLiteral("1,\"Meier, Hans\",\"49 89 123\",1"),
    QStringLiteral("1,\"Albers, Eva\",\"49 30 555\",0"),
    QStringLiteral("1,\"Zander, Udo\",\"44 20 7946\",1"),
    QStringLiteral("2,\"Müller, Karl\",\"49 40 1\",1"),
};
