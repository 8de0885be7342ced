// Every window as a screen reader meets it: walks the accessibility tree and fails on a
// visible control whose name is empty or hides the text it shows.
#include "support/PopupDriver.h"
#include "support/WindowFixture.h"
#include "texts/ContactKindWord.h"
#include "ui/ObjectNames.h"
#include "ui/contacts/ImportWindow.h"
#include "ui/contacts/SearchWindow.h"
#include "ui/dialling/DialWindow.h"
#include "ui/dialling/ModemDevicesWindow.h"
#include "ui/mainwindow/AboutBox.h"
#include "ui/phonebook/EntryEditor.h"
#include "ui/providers/ProviderCheckWindow.h"
#include "ui/providers/ProviderEditor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace ObjectNames = tarvok::ObjectNames;

namespace {

// Two entries for WindowFixture, so the list's second row exists for f.select(1, 0) and for the
// right-click further down.
const QStringList kEntries{
    QStringLiteral("1,\"Meier, Hans\",\"49 89 123\",1"),
    QStringLiteral("2,\"Albers, Eva\",\"49 30 555\",0"),
};

// A caption as it is heard: without the Alt-key marks and without the hyphens where a
// caption is broken over two lines.
QString heard(QString text) {
    text.remove(QChar(0x00AD));
    // A doubled "&&" stands for a shown ampersand, so it is parked as \x01 while single marks are
    // removed. For example, "&Daten && Mehr" becomes "Daten & Mehr".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1String("\x01"), QLatin1String("&"));
    // A caption broken with "- " closes up, so "Aus- land" is heard as "Ausland". simplified then
    // folds the remaining whitespace.
    text.remove(QLatin1String("- "));
    return text.simplified();
}

// True only for non-empty text with no letter or digit, such as "..."; empty text is not a symbol.
bool isSymbol(const QString& text) {
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            return false;
    }
    return !text.isEmpty();
}

// The text a control shows as its caption; null for controls that show a value instead.
QString shownCaption(QObject* object) {
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return group->title();
    // A separator shows no caption, so it falls through to the checks for uncaptioned controls.
    if (auto* action = qobject_cast<QAction*>(object))
        return action->isSeparator() ? QString() : action->text();
    return {};
}

// The text of the first caption a control is labelled by.
QString captionOf(QAccessibleInterface* iface) {
    // Only a QLabel counts as a caption; other labelling objects are passed over.
    for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
        if (qobject_cast<QLabel*>(label->object()))
            return heard(label->text(QAccessible::Name));
    }
    return {};
}

QString describe(QAccessibleInterface* iface) {
    QObject* object = iface->object();
    // Reads as object name, class and the quoted accessible name, or as the role number when the
    // interface has no object.
    return QStringLiteral("%1 \"%2\"")
        .arg(object ? object->objectName() + QLatin1Char(' ') +
                          QLatin1String(object->metaObject()->className())
                    : QStringLiteral("role %1").arg(int(iface->role())),
             iface->text(QAccessible::Name));
}

// Qt on Linux names a drop-down list by its current item; what the list chooses reaches the
// screen reader as its label, which only a caption's buddy gives.
void checkList(QAccessibleInterface* iface, QStringList& faults) {
    auto* combo = qobject_cast<QComboBox*>(iface->object());
    if (!combo)
        return;
    // An empty current item is not held against the list.
    if (!combo->currentText().isEmpty() && iface->text(QAccessible::Name) != combo->currentText())
        faults << describe(iface) + QStringLiteral(" is not named by its current item");
    // This is reported in addition to any naming fault, so one list can add two lines.
    if (captionOf(iface).isEmpty())
        faults << describe(iface) + QStringLiteral(" has no caption as its label");
}

void checkOne(QAccessibleInterface* iface, QStringList& faults) {
    QObject* object = iface->object();
    const QString name = heard(iface->text(QAccessible::Name));
    const QString caption = heard(shownCaption(object));
    // Controls showing a caption are judged on it alone and return early. They get neither the
    // name check below nor checkList.
    if (!caption.isEmpty()) {
        const bool heardAsShown = name.contains(caption);
        // A caption of symbols alone may be heard as a different, non-empty name, such as a "..."
        // button with a worded name. Any other caption must be contained in the heard name.
        const bool symbolNamed = isSymbol(caption) && !name.isEmpty() && name != caption;
        if (!heardAsShown && !symbolNamed)
            faults << describe(iface) + QStringLiteral(" hides its text \"%1\"").arg(caption);
        return;
    }
    // These are the uncaptioned controls a screen reader must still name: text boxes, drop-down
    // lists, sliders, menus, item views other than headers, and page tabs.
    const bool control =
        qobject_cast<QLineEdit*>(object) || qobject_cast<QComboBox*>(object) ||
        qobject_cast<QSlider*>(object) || qobject_cast<QMenu*>(object) ||
        (qobject_cast<QAbstractItemView*>(object) && !qobject_cast<QHeaderView*>(object)) ||
        iface->role() == QAccessible::PageTab;
    if (control && name.isEmpty())
        faults << describe(iface) + QStringLiteral(" has no name");
    checkList(iface, faults);
    if (auto* edit = qobject_cast<QLineEdit*>(object)) {
        // The value heard must equal the box's text exactly.
        if (iface->text(QAccessible::Value) != edit->text())
            faults << describe(iface) + QStringLiteral(" hides its text");
    }
}

using Check = void (*)(QAccessibleInterface*, QStringList&);

void walk(QAccessibleInterface* iface, QStringList& faults, Check check, int depth = 0) {
    // The depth cap keeps a looping or runaway tree from recursing without end.
    if (!iface || depth > 30)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        // An invisible child is skipped together with all its descendants.
        if (!child || child->state().invisible)
            continue;
        // Scroll bars and item cells carry no caption of their own.
        if (qobject_cast<QScrollBar*>(child->object()))
            continue;
        // Each child is checked before its own children are walked, so faults are listed in tree
        // order.
        check(child, faults);
        walk(child, faults, check, depth + 1);
    }
}

// The window itself is only checked for a name; check runs on its descendants alone.
QStringList faultsIn(QWidget* window, Check check = checkOne) {
    QStringList faults;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    if (!iface)
        return {QStringLiteral("no accessible interface")};
    if (iface->text(QAccessible::Name).isEmpty())
        faults << describe(iface) + QStringLiteral(" has no name");
    walk(iface, faults, check);
    return faults;
}

QMenu* menu(const WindowFixture& f, const QString& name) {
    // Menus are found by object name among the window's descendants, giving null when none
    // matches.
    return f.window->findChild<QMenu*>(name);
}

// The item of a shown menu as a screen reader finds it: by the name it hears.
QAccessibleInterface* menuItem(QMenu* shown, const QString& heardName) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(shown);
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        // The name must match exactly, so heardName is given as the accessibility layer reports
        // it, e.g. "Einfügen".
        if (iface->child(i)->text(QAccessible::Name) == heardName)
            return iface->child(i);
    }
    return nullptr;
}

} // namespace

// Each slot builds its windows afresh, walks their accessible trees and fails with every fault
// found, one per line.
class AccessibilityTreeTest : public QObject {
    Q_OBJECT

private slots:
    // Switched on once for the whole run, before any window exists.
    void initTestCase() { QAccessible::setActive(true); }
    void mainWindowTabs_data();
    void mainWindowTabs();
    void popupMenus_data();
    void popupMenus();
    void dialogs_data();
    void dialogs();
    void listsOfTheSetUpWindows_data();
    void listsOfTheSetUpWindows();
    void messageBox();
    void menuItemPressActsLikeAClick_data();
    void menuItemPressActsLikeAClick();
};

void AccessibilityTreeTest::mainWindowTabs_data() {
    QTest::addColumn<int>("tab");
    // Rows "tab 1" to "tab 5" carry tab indexes 0 to 4.
    for (int tab = 0; tab < 5; ++tab)
        QTest::newRow(qPrintable(QStringLiteral("tab %1").arg(tab + 1))) << tab;
}

void AccessibilityTreeTest::mainWindowTabs() {
    QFETCH(int, tab);
    WindowFixture f(kEntries);
    f.tabs()->setCurrentIndex(tab);
    // f.select(1, 0) runs before the walk, so the tree is checked with that selection in place.
    f.select(1, 0);
    const QStringList faults = faultsIn(f.window.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void AccessibilityTreeTest::popupMenus_data() {
    QTest::addColumn<QString>("menuName");
    QTest::newRow("Namensliste") << ObjectNames::kListMenu;
    QTest::newRow("Taskleiste") << ObjectNames::kTrayMenu;
    QTest::newRow("Anbieter") << ObjectNames::kProviderMenu;
}

void AccessibilityTreeTest::popupMenus() {
    QFETCH(QString, menuName);
    WindowFixture f(kEntries);
    QMenu* shown = menu(f, menuName);
    QVERIFY(shown);
    // popup returns at once, unlike exec, so the walk runs while the menu is open.
    shown->popup(f.window->mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList faults = faultsIn(shown);
    // The menu is hidden before the verify, which returns on failure, so no run leaves it open.
    shown->hide();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void AccessibilityTreeTest::dialogs_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("entry editor") << 0;
    QTest::newRow("provider editor") << 1;
    QTest::newRow("dial window") << 2;
    QTest::newRow("import preview") << 3;
    QTest::newRow("search box") << 4;
}

void AccessibilityTreeTest::dialogs() {
    QFETCH(int, which);
    std::unique_ptr<QWidget> window;
    tarvok::PhoneBook book;
    // One entry in the book's first list gives the search window something to show.
    book.lists[0].insert({QStringLiteral("Meier, Hans"), QStringLiteral("49 89 123"), 1});
    // Branches are tried in the order 3, 4, 0, 1, with everything else falling to the last, which
    // covers 2, the dial window.
    if (which == 3)
        window = std::make_unique<tarvok::ImportWindow>(
            book,
            std::vector<tarvok::ContactNumber>{
                {QStringLiteral("Albers, Eva"), QStringLiteral("030 555")}},
            1,
            tarvok::StandardImportRules(QStringLiteral("49"), QStringLiteral("89"),
                                        tarvok::ContactKindWord));
    else if (which == 4)
        window = std::make_unique<tarvok::SearchWindow>(book);
    else if (which == 0)
        window = std::make_unique<tarvok::EntryEditor>();
    else if (which == 1)
        window = std::make_unique<tarvok::ProviderEditor>();
    else
        window = std::make_unique<tarvok::DialWindow>(QStringLiteral("Meier, Hans"),
                                                      QStringLiteral("089 123"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList faults = faultsIn(window.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void AccessibilityTreeTest::listsOfTheSetUpWindows_data() {
    QTest::addColumn<bool>("devices");
    QTest::newRow("modem devices") << true;
    QTest::newRow("provider check") << false;
}

// The device lists and the chart's distance list, walked for their drop-down lists only.
void AccessibilityTreeTest::listsOfTheSetUpWindows() {
    QFETCH(bool, devices);
    // Declared before the window, so the window is destroyed before the directory is removed.
    QTemporaryDir dataDir;
    std::unique_ptr<QWidget> window;
    if (devices)
        window = std::make_unique<tarvok::ModemDevicesWindow>(
            dataDir.path(),
            std::vector<tarvok::SerialDeviceInfo>{
                {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("USB-Modem"), QString()}},
            nullptr);
    else
        window = std::make_unique<tarvok::ProviderCheckWindow>(tarvok::ProviderTable(), QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList faults = faultsIn(window.get(), checkList);
    // Closed while whole: the devices window takes a typed path when its text box loses focus.
    window->close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// The about box stands for every message box: all of them are Qt's own box.
void AccessibilityTreeTest::messageBox() {
    // Preset to a fault, so the test fails with this line if the watch is never handed the box.
    QStringList faults{QStringLiteral("the box never showed")};
    ModalWatch watch([&faults](QWidget* box) {
        // The box is walked while it is up, then closed so that the call below can return.
        faults = faultsIn(box);
        box->close();
    });
    tarvok::ShowAboutBox(nullptr);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void AccessibilityTreeTest::menuItemPressActsLikeAClick_data() {
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("opens"); // objectName of the window, or the box's title
    QTest::newRow("Namensliste: Einfügen")
        << ObjectNames::kListMenu << QStringLiteral("Einfügen") << ObjectNames::kEntryEditor;
    QTest::newRow("Anbieter: Einfügen")
        << ObjectNames::kProviderMenu << QStringLiteral("Einfügen") << ObjectNames::kProviderEditor;
    QTest::newRow("Taskleiste: Info")
        << ObjectNames::kTrayMenu << QStringLiteral("Info") << QStringLiteral("Tarvok-Pro");
}

// A screen reader chooses a menu item through the item's "Press" action.
void AccessibilityTreeTest::menuItemPressActsLikeAClick() {
    QFETCH(QString, menuName);
    QFETCH(QString, item);
    QFETCH(QString, opens);
    WindowFixture f(kEntries);
    // The provider menu is opened with the fifth tab current, the other menus with the first.
    f.tabs()->setCurrentIndex(menuName == ObjectNames::kProviderMenu ? 4 : 0);
    QMenu* shown = menu(f, menuName);

    QString opened;
    // Records the object name of the modal window handed over and closes it, so a window opened by
    // the item cannot block the test.
    ModalWatch watch([&opened](QWidget* modal) {
        opened = modal->objectName();
        modal->close();
    });
    // The menu runs its own loop; the press comes from inside it, once it shows.
    bool pressed = false;
    // A 5 ms timer also fires inside the menu's own event loop. The first tick that finds the menu
    // visible presses the item, and pressed keeps it to a single press.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (!shown->isVisible() || pressed)
            return;
        pressed = true;
        QAccessibleInterface* itemIface = menuItem(shown, item);
        QVERIFY(itemIface && itemIface->actionInterface());
        itemIface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    poll.start(5);
    // With the menu as context object, the hide is dropped if the menu is gone before 3 s.
    QTimer::singleShot(3000, shown, &QMenu::hide); // should the press leave it open
    // Each menu is opened the way a user opens it: a right-click on the list's viewport, a right
    // press of the tray icon, or the provider list's context-menu request.
    if (menuName == ObjectNames::kListMenu)
        QTest::mouseClick(f.list(1)->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    else if (menuName == ObjectNames::kTrayMenu)
        f.tray.press(tarvok::TrayIcon::Press::Right);
    else
        emit f.window->findChild<QWidget*>(ObjectNames::kProviderList)
            ->customContextMenuRequested(QPoint(5, 5));
    // QTRY_VERIFY keeps running the event loop until the condition holds or its timeout passes.
    QTRY_VERIFY(pressed);
    QTRY_VERIFY(!shown->isVisible());
    // The tray item's result is read from f.boxes and compared by title; the other items are
    // compared by the object name the watch recorded.
    if (menuName == ObjectNames::kTrayMenu) {
        QTRY_COMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].title, opens);
    } else {
        QTRY_COMPARE(opened, opens);
    }
}

// QTEST_MAIN builds the main function that creates the application and runs each private slot,
// every data function before its test.
QTEST_MAIN(AccessibilityTreeTest)
#include "AccessibilityTreeTest.moc"
