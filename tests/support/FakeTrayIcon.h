/*
 * Stands in for the notification area. It reports the availability given at construction, records
 * whether the icon is shown, its tip, and each balloon as title and text on two lines. press()
 * emits pressed as a real click would.
 */
#pragma once

#include "platform/TrayIcon.h"

#include <QIcon>
#include <QStringList>

// A notification area the test presses by hand.
class FakeTrayIcon : public tarvok::TrayIcon {
public:
    explicit FakeTrayIcon(bool available = true)
        : m_available(available) {}

    bool isAvailable() const override { return m_available; }
    void showIcon(const QIcon&, const QString& tip) override {
        shown = true;
        this->tip = tarvok::TrayTip(tip);
    }
    void removeIcon() override { shown = false; }
    void showMessage(const QString& title, const QString& text) override {
        messages << title + u'\n' + text;
    }

    void press(Press what) { emit pressed(what); }

    bool shown = false;
    QString tip;
    QStringList messages; // title and text of each balloon

private:
    bool m_available;
};
