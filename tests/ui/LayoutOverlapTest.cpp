// Nothing is drawn over anything else: in every window and on every page, at the UI font
// sizes users choose (this program also runs with QT_FONT_DPI=144 and 192), no two visible
// sibling widgets overlap and no widget reaches outside its parent. A widget laid over
// another catches the other's clicks and hides its lower rows.
#include "support/WindowFixture.h"
#include "texts/ContactKindWord.h"
#include "ui/addressbook/AddressBookWindow.h"
#include "ui/contacts/ImportWindow.h"
#include "ui/contacts/SearchWindow.h"
#include "ui/dialling/DialWindow.h"
#include "ui/dialling/ModemDevicesWindow.h"
#include "ui/dialling/ModemTestWindow.h"
#include "ui/journal/JournalKeeper.h"
#include "ui/journal/JournalWindow.h"
#include "ui/phonebook/EntryEditor.h"
#include "ui/providers/ProviderCheckWindow.h"
#include "ui/providers/ProviderEditor.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Two phone book lines in the fixture's text form, the second with umlauts, so non-ASCII names are
// laid out too.
const QStringList kEntries{QStringLiteral("1,\"Meier, Hans\",\"49 89 123\",1"),
                           QStringLiteral("1,\"Bäcker, Jürgen\",\"49 30 7654321\",1")};

// Qt's composite widgets place their own parts (a scroll area's bars and viewport, a tab
// widget's bar over its frame); how they do is Qt's business, what lies inside not.
bool isQtInternal(const QWidget* parent) {
    // True for parents whose direct children Qt positions itself; collectFaults still descends
    // into those children but compares none of them with the parent or with each other.
    return qobject_cast<const QAbstractScrollArea*>(parent) ||
           qobject_cast<const QComboBox*>(parent) || qobject_cast<const QLineEdit*>(parent) ||
           qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QTabWidget*>(parent);
}

// Builds one part of a fault line, such as "name (QPushButton) at 10,200 80x24"; the geometry is
// in the parent's coordinates, so both parts of a sibling fault can be compared directly.
QString describe(const QWidget* widget) {
    const QRect g = widget->geometry();
    return QStringLiteral("%1 (%2) at %3,%4 %5x%6")
        .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()))
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// Walks the widget tree depth first and checks each visible child against its parent's rect and
// against the siblings already kept, so each overlapping pair is reported once. QRect::intersects
// needs a shared pixel: a widget at y 0 with height 20 covers rows 0 to 19, so a sibling starting
// at y 20 passes and one at y 19 fails.
void collectFaults(const QWidget* parent, QStringList& faults) {
    const bool checked = !isQtInternal(parent);
    QList<const QWidget*> shown;
    for (const QObject* object : parent->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        // Child windows such as dialogs lie in their own window, and hidden widgets catch no
        // clicks, so both are skipped along with everything inside them.
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        // Recursion comes before the parent's own check, so faults inside a Qt composite widget
        // are still found.
        collectFaults(child, faults);
        if (!checked)
            continue;
        // rect() starts at 0,0 with the parent's size, the same coordinates as the child's
        // geometry; a child that touches the far edge still counts as inside.
        if (!parent->rect().contains(child->geometry()))
            faults << describe(child) + QStringLiteral(" reaches outside ") + describe(parent);
        for (const QWidget* other : shown)
            if (other->geometry().intersects(child->geometry()))
                faults << describe(child) + QStringLiteral(" lies over ") + describe(other);
        shown << child;
    }
}

// Shows the window, waits until it is exposed and lets its layouts settle, then fails with the
// label and one line per fault if any were found.
void checkWindow(QWidget* window, const char* what) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Layouts settle on posted events, a label that wraps anew over a few rounds of them.
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
    QStringList faults;
    collectFaults(window, faults);
    QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(what) + u'\n' + faults.join(u'\n')));
}

} // namespace

class LayoutOverlapTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row, so every row starts from the application's own font and not from
    // the size the previous row set.
    void init() { m_font = QApplication::font(); }
    // Runs after each row, failed ones included, so the next row and any later test see the
    // original font.
    void cleanup() { QApplication::setFont(m_font); }
    void nothingLiesOverAnything_data();
    void nothingLiesOverAnything();

private:
    QFont m_font;
};

void LayoutOverlapTest::nothingLiesOverAnything_data() {
    QTest::addColumn<int>("points");
    // Six rows, 9 to 14 points inclusive.
    for (int points = 9; points <= 14; ++points)
        QTest::addRow("%d pt", points) << points;
}

void LayoutOverlapTest::nothingLiesOverAnything() {
    QFETCH(int, points);
    // Only the point size changes; family and other properties stay as captured in init.
    QFont font = m_font;
    font.setPointSize(points);
    QApplication::setFont(font);

    WindowFixture f(kEntries);
    // A twenty-digit value is set before any tab is shown, so a tab that displays it has long text
    // to lay out.
    f.state.phoneBook.settings.HandOverNumber = QStringLiteral("01234567890123456789");
    // Each of the first five tabs is made current in turn and the whole window checked with it,
    // because collectFaults skips the hidden tabs.
    for (int tab = 0; tab < 5; ++tab) {
        f.tabs()->setCurrentIndex(tab);
        checkWindow(f.window.get(), "main window");
    }
    // A window made larger or as small as it goes keeps everything apart too.
    f.window->resize(f.window->size() + QSize(300, 200));
    checkWindow(f.window.get(), "larger main window");
    // resize is clamped to the window's minimum size, so this checks the layout at the smallest
    // size the window allows.
    f.window->resize(1, 1);
    checkWindow(f.window.get(), "smallest main window");

    tarvok::EntryEditor entry;
    entry.setEntry(QStringLiteral("Meier, Hans"), QStringLiteral("49 89 1234567"), 1);
    checkWindow(&entry, "entry editor");
    tarvok::ProviderEditor provider;
    checkWindow(&provider, "provider editor");
    tarvok::DialWindow dial(QStringLiteral("Meier, Hans"), QStringLiteral("0049 89 1234567"));
    checkWindow(&dial, "dial window");
    tarvok::ModemTestWindow modemTest(1);
    checkWindow(&modemTest, "modem test");
    tarvok::ModemDevicesWindow devices(f.state.dataDir, {}, [](int) {});
    checkWindow(&devices, "modem devices");
    tarvok::ProviderCheckWindow check(tarvok::ProviderTable(), f.state.dataDir);
    checkWindow(&check, "provider check");
    tarvok::SearchWindow search(f.state.phoneBook);
    checkWindow(&search, "search");
    const std::vector<tarvok::ContactNumber> numbers{{QStringLiteral("Müller, Jürgen (mobil)"),
                                                      QStringLiteral("+49 170 1234567"),
                                                      tarvok::ContactKind::Mobile, 3}};
    tarvok::ImportWindow import(f.state.phoneBook, numbers, 1,
                                tarvok::StandardImportRules(QStringLiteral("49"),
                                                            QStringLiteral("89"),
                                                            tarvok::ContactKindWord));
    checkWindow(&import, "import");
    // The keeper is started before either journal window exists; the first window is made before
    // setChoice and the second after it, so both states are laid out.
    tarvok::JournalKeeper keeper(f.state.dataDir);
    keeper.start();
    tarvok::JournalWindow journal(keeper, QStringLiteral("49"), QString());
    checkWindow(&journal, "call journal, not kept");
    keeper.setChoice(true, 0);
    tarvok::JournalWindow kept(keeper, QStringLiteral("49"), QString());
    checkWindow(&kept, "call journal");
    tarvok::AddressBookWindow addressBook(QStringLiteral("Büro"), {}, QString());
    checkWindow(&addressBook, "address book, not connected");
    // Filled connection settings and a long sync status line give the connected view real text in
    // its fields and status line.
    tarvok::AddressBookWindow connected(
        QStringLiteral("Büro"),
        {QUrl(QStringLiteral("https://dav.example.de/remote.php/dav/addressbooks/users/alice/"
                             "contacts/")),
         QStringLiteral("alice"),
         QStringLiteral("Kontakte"),
         {}},
        QStringLiteral("geheim"));
    connected.setSyncState(QStringLiteral("Abgeglichen: 14:32, 3 neu, 1 geändert"));
    checkWindow(&connected, "address book, connected");
}

QTEST_MAIN(LayoutOverlapTest)
#include "LayoutOverlapTest.moc"
