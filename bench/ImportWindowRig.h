// An import window of an application of its own, for a benchmark to drop a
// file on: quiet (the run shows nothing but its wait cursor), shown, with
// its list format and text encoding chosen; the files it is given are
// written to a folder of its own.
#pragma once

#include "app/App.h"
#include "controls/PopUpMenu2.h"
#include "import/TitleListConverterWindow.h"
#include "platform/ScriptedInteraction.h"
#include "style/Subtitle.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class ImportWindowRig {
public:
    ImportWindowRig(const QString &format, const QString &encoding) : previous_(Interaction::setCurrent(&quiet_))
    {
        app_.style = std::make_shared<Subtitle>();
        window = TitleListConverterWindow::instance();
        window->show();
        window->findChild<PopUpMenu2 *>(QStringLiteral("ImportFileFormatMenu"))->Settext(format);
        window->findChild<PopUpMenu2 *>(QStringLiteral("TextEncodingMenu"))->Settext(encoding);
        window->waitForRun();
        window->repaint();
    }
    ~ImportWindowRig()
    {
        delete window;
        Interaction::setCurrent(previous_);
    }
    ImportWindowRig(const ImportWindowRig &) = delete;
    ImportWindowRig &operator=(const ImportWindowRig &) = delete;

    // The file's path, or "" when it could not be written whole.
    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

    TitleListConverterWindow *window = nullptr;

private:
    QTemporaryDir dir_;
    ScriptedInteraction quiet_;
    Interaction *previous_;
    App app_;
};
