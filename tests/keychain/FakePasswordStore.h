#pragma once

#include "platform/PasswordStore.h"

#include <QHash>
#include <QStringList>

// A password store whose writes and removals answer what the test sets; it keeps what it
// answered Done for, and records each call ("read key", "write key", "remove key").
class FakePasswordStore : public tarvok::PasswordStore {
public:
    Result writeResult = Result::Done;
    Result removeResult = Result::Done;
    Result readResultWhenMissing = Result::NotFound;
    QHash<QString, QString> kept;
    QStringList calls;

    void read(const QString& key, QObject* context,
              std::function<void(Result, const QString&)> done) override {
        calls << QStringLiteral("read ") + key;
        const Result result = kept.contains(key) ? Result::Done : readResultWhenMissing;
        answer(context, [done, result, password = kept.value(key)] { done(result, password); });
    }
    void write(const QString& key, const QString& password, QObject* context,
               std::function<void(Result)> done) override {
        calls << QStringLiteral("write ") + key;
        if (writeResult == Result::Done)
            kept.insert(key, password);
        answer(context, [=, result = writeResult] { done(result); });
    }
    void remove(const QString& key, QObject* context, std::function<void(Result)> done) override {
        calls << QStringLiteral("remove ") + key;
        if (removeResult == Result::Done)
            kept.remove(key);
        answer(context, [=, result = removeResult] { done(result); });
    }

private:
    template <typename Answer> static void answer(QObject* context, Answer answer) {
        QMetaObject::invokeMethod(context, answer, Qt::QueuedConnection);
    }
};
