#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A home of the test's own: HOME and the XDG folders point into a temporary folder before
// anything reads them, so that no keyring or settings file of the machine's is touched and
// every file the test leaves behind can be searched for a password in clear.
class PrivateHome {
public:
    PrivateHome() {
        const QDir home(m_dir.path());
        setFolder("HOME", home.path());
        setFolder("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")));
        setFolder("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")));
        setFolder("XDG_CACHE_HOME", home.filePath(QStringLiteral(".cache")));
        setFolder("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("run")));
        QFile::setPermissions(home.filePath(QStringLiteral("run")), QFileDevice::ReadOwner |
                                                                        QFileDevice::WriteOwner |
                                                                        QFileDevice::ExeOwner);
    }

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

    // The files under the home that hold `text` as UTF-8, UTF-16 or base64.
    QStringList filesContaining(const QString& text) const {
        const QByteArray utf8 = text.toUtf8();
        const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QStringList found;
        QDirIterator files(m_dir.path(), QDir::Files | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            if (bytes.contains(utf8) || bytes.contains(utf16) || bytes.contains(utf8.toBase64()))
                found << file.fileName();
        }
        return found;
    }

private:
    static void setFolder(const char* variable, const QString& path) {
        QDir().mkpath(path);
        qputenv(variable, QFile::encodeName(path));
    }

    QTemporaryDir m_dir;
};
