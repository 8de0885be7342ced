#pragma once

#include "platform/PasswordStore.h"

#include <QCoreApplication>
#include <QTest>

// One call to a password store and its answer, waited for through the event loop.
struct StoreAnswer {
    int count = 0; // how often the store answered
    bool insideCall = false;
    tarvok::PasswordStore::Result result = tarvok::PasswordStore::Result::Failed;
    QString password;

    // Waits for the first answer (a keyring may take its time, never this long), then lets
    // pending events run, so that a second answer would be counted.
    static constexpr int kWaitMs = 30000;

    template <typename Call> static StoreAnswer of(Call call) {
        StoreAnswer answer;
        QObject context;
        bool calling = true;
        call(&context, [&](tarvok::PasswordStore::Result result, const QString& password) {
            ++answer.count;
            answer.insideCall = answer.insideCall || calling;
            answer.result = result;
            answer.password = password;
        });
        calling = false;
        // An answer that never comes shows as a count of 0 in the test's comparison.
        (void)QTest::qWaitFor([&] { return answer.count > 0; }, kWaitMs);
        QCoreApplication::processEvents();
        return answer;
    }
};

inline StoreAnswer readFrom(tarvok::PasswordStore& store, const QString& key) {
    return StoreAnswer::of([&](QObject* context, auto done) { store.read(key, context, done); });
}

inline StoreAnswer writeTo(tarvok::PasswordStore& store, const QString& key,
                           const QString& password) {
    return StoreAnswer::of([&](QObject* context, auto done) {
        store.write(key, password, context,
                    [done](tarvok::PasswordStore::Result result) { done(result, QString()); });
    });
}

inline StoreAnswer removeFrom(tarvok::PasswordStore& store, const QString& key) {
    return StoreAnswer::of([&](QObject* context, auto done) {
        store.remove(key, context,
                     [done](tarvok::PasswordStore::Result result) { done(result, QString()); });
    });
}

// An answer as QCOMPARE shows it: "Done once" / "NoService twice (inside the call)".
inline QString describe(const StoreAnswer& answer) {
    static const char* const kNames[] = {"Done", "NotFound", "NoService", "Failed"};
    QString text = QString::fromLatin1(kNames[int(answer.result)]);
    if (answer.count != 1)
        text += QStringLiteral(" answered %1 times").arg(answer.count);
    if (answer.insideCall)
        text += QStringLiteral(" inside the call");
    return text;
}
