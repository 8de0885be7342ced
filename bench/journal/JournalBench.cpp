// Goals with 1 000 000 calls in the journal: recording one call under 2 ms, the first page
// of a search keystroke under 50 ms, the window's first screenful under 150 ms, and under
// 200 bytes a row on disk.
#include "core/journal/CallJournal.h"
#include "core/phonebook/GermanOrder.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "../BenchNames.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace tarvok;

namespace {

constexpr int kRows = 1000000;
const QDateTime kFirstCall = QDateTime(QDate(2021, 1, 1), QTime(8, 0));
const char* const kListNames[] = {"Privat", "Geschäft", "Verein", "Sonstige"};
const int kAreas[] = {30, 40, 89, 221, 711};

CallRecord BenchCall(int i) {
    CallRecord call;
    call.direction = i % 5 == 0 ? CallRecord::Direction::Incoming : CallRecord::Direction::Outgoing;
    call.started = kFirstCall.addSecs(qint64(i) * 150);
    call.list = 1 + i % 4;
    call.listName = QString::fromUtf8(kListNames[i % 4]);
    call.name = QString::fromUtf8(kBenchSurnames[(i * 7) % 16]) + QStringLiteral(", ") +
                QString::fromUtf8(kBenchFirstNames[(i * 3) % 7]);
    call.number =
        QStringLiteral("49 %1 %2").arg(kAreas[i % 5]).arg(1000000 + qint64(i) * 7919 % 9000000);
    if (call.direction == CallRecord::Direction::Outgoing) {
        call.carrierName = QStringLiteral("Anbieter %1").arg(i % 30);
        call.carrierCode = QStringLiteral("010%1").arg(10 + i % 30);
        call.dialString =
            QStringLiteral("ATDT%1%2;").arg(call.carrierCode, QString(call.number).remove(u' '));
        call.outcome = CallRecord::Outcome::Dialled;
    } else {
        call.ended = call.started.addSecs(25);
        call.outcome = CallRecord::Outcome::Rang;
        call.rings = 1 + i % 6;
    }
    return call;
}

// The rows go in through the file's own table in one transaction: a million single
// recordings would take minutes, and recording is measured on its own below.
void Fill(const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    db.open();
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "INSERT INTO calls (started, ended, direction, outcome, list, rings, caller, name, fold, "
        "number, line_number, dial_string, list_name, carrier_name, carrier_code, place) "
        "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, NULL, ?, ?, ?, ?, NULL)"));
    for (int i = 0; i < kRows; ++i) {
        const CallRecord call = BenchCall(i);
        insert.addBindValue(call.started.toSecsSinceEpoch());
        insert.addBindValue(call.ended.isValid() ? QVariant(call.ended.toSecsSinceEpoch())
                                                 : QVariant(QMetaType::fromType<qint64>()));
        insert.addBindValue(int(call.direction));
        insert.addBindValue(int(call.outcome));
        insert.addBindValue(call.list);
        insert.addBindValue(call.rings);
        insert.addBindValue(call.name);
        insert.addBindValue(GermanSortKey(call.name));
        insert.addBindValue(call.number);
        insert.addBindValue(call.dialString);
        insert.addBindValue(call.listName);
        insert.addBindValue(call.carrierName);
        insert.addBindValue(call.carrierCode);
        insert.exec();
    }
    insert.finish();
    db.commit();
    QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

// One folder with a million calls for every benchmark of the run.
const QString& BenchFolder() {
    static QTemporaryDir dir;
    static const bool filled = [] {
        CallJournal journal(dir.path());
        if (journal.open() != CallJournal::OpenResult::Opened)
            return false;
        Fill(journal.filePath());
        return true;
    }();
    if (!filled)
        std::fputs("journal_bench: the journal could not be made\n", stderr);
    static const QString path = dir.path();
    return path;
}

qint64 BytesOnDisk(const QString& dir) {
    const QString file = QDir(dir).filePath(CallJournal::kFileName);
    return QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size();
}

void BM_RecordOneCall(benchmark::State& state) {
    CallJournal journal(BenchFolder());
    journal.open();
    CallRecord call = BenchCall(kRows);
    call.outcome = CallRecord::Outcome::Running;
    for (auto _ : state) {
        const std::optional<qint64> id = journal.beginOutgoing(call);
        if (!id || !journal.finishOutgoing(*id, CallRecord::Outcome::Dialled))
            state.SkipWithError("not recorded");
    }
    state.counters["bytes_per_row"] = double(BytesOnDisk(BenchFolder())) / double(kRows);
}
BENCHMARK(BM_RecordOneCall)->Unit(benchmark::kMicrosecond);

// A keystroke in the search field: the first page of the newest matches. Common matches
// (a surname, a part of the number) stop early; a query nothing matches reads every row.
void BM_SearchFirstPage(benchmark::State& state, const char* search) {
    CallJournal journal(BenchFolder());
    journal.openReadOnly();
    JournalQuery query;
    query.search = QString::fromUtf8(search);
    qsizetype found = 0;
    for (auto _ : state)
        found = journal.newestFirst(query, 0, 100).size();
    state.counters["rows"] = double(found);
}
BENCHMARK_CAPTURE(BM_SearchFirstPage, name_part, "müll")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFirstPage, name_two_letters, "jü")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFirstPage, digit_part, "89 12")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFirstPage, rare_digits, "1234567")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFirstPage, no_match, "xaver")->Unit(benchmark::kMillisecond);

// What the window does on a keystroke: one step of the search over the newest 25 000 calls
// (the table model's step); a rare match fills the table in further steps from the event
// loop, each as long as this one.
void BM_SearchKeystrokeStep(benchmark::State& state, const char* search) {
    CallJournal journal(BenchFolder());
    journal.openReadOnly();
    JournalQuery query;
    query.search = QString::fromUtf8(search);
    qsizetype found = 0;
    for (auto _ : state)
        found = journal.newestFirstStep(query, std::nullopt, 200, 25000).calls.size();
    state.counters["rows"] = double(found);
}
BENCHMARK_CAPTURE(BM_SearchKeystrokeStep, name_part, "müll")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchKeystrokeStep, digit_part, "89 12")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchKeystrokeStep, rare_digits, "1234567")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchKeystrokeStep, no_match, "xaver")->Unit(benchmark::kMillisecond);

void BM_NewestFirstPage(benchmark::State& state) {
    CallJournal journal(BenchFolder());
    journal.openReadOnly();
    for (auto _ : state)
        benchmark::DoNotOptimize(journal.newestFirst({}, 0, 100));
}
BENCHMARK(BM_NewestFirstPage)->Unit(benchmark::kMillisecond);

// What the window does before its first screenful: open, end what an earlier start left
// running, read the first page.
void BM_OpenAndFirstScreenful(benchmark::State& state) {
    BenchFolder();
    for (auto _ : state) {
        CallJournal journal(BenchFolder());
        journal.open();
        journal.markInterrupted();
        benchmark::DoNotOptimize(journal.newestFirst({}, 0, 100));
    }
}
BENCHMARK(BM_OpenAndFirstScreenful)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
