/*
 * Keeps a permanent status-bar label showing which carrier a dial of the selected entry line would
 * use right now. The label is rebuilt by refresh whenever the entry line, the settings, the
 * provider table or the hour changes. A single-shot timer, rearmed on each refresh, fires just
 * after the next full hour. The week's winning rows are computed on first use and dropped on any
 * row, reset or layout change. Around a re-sort, every slot's carrier is snapshotted before and
 * compared after, and the hours that changed are announced through orderChanged.
 */
#include "ui/mainwindow/CarrierStatus.h"

#include "core/phonebook/PhoneEntry.h"
#include "dial/CallExplanation.h"
#include "dial/DialableNumber.h"
#include "texts/CarrierTexts.h"
#include "ui/ObjectNames.h"
#include "ui/providers/ProviderTableModel.h"

#include <QLabel>
#include <QStatusBar>

#include <set>
#include <utility>

namespace tarvok {

namespace {

// A little past the full hour, so that the clock read then is surely in the new hour.
constexpr int kHourMarginMs = 50;

// Counts the milliseconds left in the hour, plus the margin: at 14:59:59.400 this gives 0 + 600 +
// 50 = 650 ms, and at 14:00:00.000 it gives 3,599,000 + 1,000 + 50 = 3,600,050 ms.
int MsToNextHour(const QTime& now) {
    return ((59 - now.minute()) * 60 + (59 - now.second())) * 1000 + (1000 - now.msec()) +
           kHourMarginMs;
}

} // namespace

// An empty Clock falls back to the system's current date and time.
CarrierStatus::CarrierStatus(const AppState& state, ProviderTableModel& providers,
                             QStatusBar* statusBar, Clock clock)
    : QObject(statusBar)
    , m_state(state)
    , m_providers(providers)
    , m_label(new QLabel(statusBar))
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {
    m_label->setObjectName(ObjectNames::kCarrierPreview);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAccessibleDescription(QStringLiteral("Anbieter bei einer Anwahl jetzt"));
    statusBar->addPermanentWidget(m_label);

    m_hourTimer.setSingleShot(true);
    connect(&m_hourTimer, &QTimer::timeout, this, &CarrierStatus::refresh);
    connect(&m_providers, &QAbstractItemModel::rowsInserted, this, &CarrierStatus::tableChanged);
    connect(&m_providers, &QAbstractItemModel::rowsRemoved, this, &CarrierStatus::tableChanged);
    connect(&m_providers, &QAbstractItemModel::modelReset, this, &CarrierStatus::tableChanged);
    // Only a re-sort changes the layout: the order of preference before and after it.
    connect(&m_providers, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this] { m_beforeSort = carriers(); });
    connect(&m_providers, &QAbstractItemModel::layoutChanged, this, [this] {
        // The winners are dropped first, so carriers() inside announceChanges works them out from
        // the re-sorted table.
        m_winners.reset();
        if (m_beforeSort)
            announceChanges(*m_beforeSort);
        m_beforeSort.reset();
        refresh();
    });
    armHourTimer();
}

void CarrierStatus::setEntryLine(const QString& line) {
    m_line = line;
    refresh();
}

QString CarrierStatus::text() const {
    return m_label->text();
}

void CarrierStatus::tableChanged() {
    m_winners.reset();
    refresh();
}

const WeekWinners& CarrierStatus::winners() {
    if (!m_winners)
        m_winners.emplace(m_providers.table());
    return *m_winners;
}

void CarrierStatus::refresh() {
    QString text;
    // A line with a character that cannot be dialled shows the refusal text. An empty line leaves
    // the label empty.
    if (!m_line.isEmpty() && FirstUndialableCharacter(EntryNumber(m_line)) >= 0) {
        text = RefusedPreviewText();
    } else if (!m_line.isEmpty()) {
        const QDateTime now = m_clock();
        const DialExplanation dial =
            PreviewDial(m_line, m_state.phoneBook.settings, m_providers.table(), winners(),
                        now.date().dayOfWeek(), now.time().hour());
        text = CarrierPreviewText(dial, m_providers.table());
    }
    m_label->setText(text);
    m_label->setAccessibleName(text);
    // Restarting here keeps a single pending timeout, always aimed at the next hour boundary after
    // this refresh.
    armHourTimer();
}

void CarrierStatus::armHourTimer() {
    m_hourTimer.start(MsToNextHour(m_clock().time()));
}

// Name and code of the carrier each call slot goes to; empty without one.
CarrierStatus::Carriers CarrierStatus::carriers() {
    const ProviderTable& table = m_providers.table();
    const WeekWinners& winners = this->winners();
    Carriers result;
    // Slots run distance-major: slot = ((distance-1)*kDays + weekday-1)*kHours + hour, the layout
    // announceChanges indexes by.
    size_t slot = 0;
    for (int distance = 1; distance <= WeekWinners::kDistances; ++distance)
        for (int weekday = 1; weekday <= WeekWinners::kDays; ++weekday)
            for (int hour = 0; hour < WeekWinners::kHours; ++hour, ++slot)
                if (const int row = winners.at(distance, weekday, hour); row >= 0)
                    result[slot] = CarrierName(table.row(row));
    return result;
}

void CarrierStatus::announceChanges(const Carriers& before) {
    const Carriers after = carriers();
    std::set<int> hours; // weekday * 24 + hour
    QStringList classes;
    for (int distance = 1; distance <= WeekWinners::kDistances; ++distance) {
        bool changed = false;
        // h counts weekday and hour within one distance. An hour changed in two distance classes
        // is counted once in hours, but both class names are listed.
        for (int h = 0; h < WeekWinners::kDays * WeekWinners::kHours; ++h) {
            const size_t slot =
                size_t((distance - 1) * WeekWinners::kDays * WeekWinners::kHours + h);
            if (before[slot] != after[slot]) {
                hours.insert(h);
                changed = true;
            }
        }
        if (changed)
            classes << DistanceName(distance);
    }
    if (hours.empty())
        return;
    // The count uses "1 Stunde … wählt" for one hour and "%1 Stunden … wählen" for more.
    const QString count = hours.size() == 1
                              ? QStringLiteral("1 Stunde der Woche wählt")
                              : QStringLiteral("%1 Stunden der Woche wählen").arg(hours.size());
    emit orderChanged(QStringLiteral("Reihenfolge geändert: ") + count +
                      QStringLiteral(" jetzt einen anderen Anbieter (") +
                      classes.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

} // namespace tarvok
