// Every window in every language of the table: no caption, label, check box
// or popup text is cut, in the fonts of this platform.
#include "CloseEveryWindow.h"
#include "MenuTextsKept.h"
#include "NamedControl.h"
#include "TestEnvironment.h"
#include "document/DocumentTestApp.h"

#include "app/App.h"
#include "dialogs/About.h"
#include "dialogs/FindWindow.h"
#include "dialogs/NumInput.h"
#include "dialogs/ShortCutsWindow.h"
#include "export/ExportWindow.h"
#include "import/TitleListConverterWindow.h"
#include "document/Main.h"
#include "monitor/FullScreenWindow.h"
#include "pictures/PictureFormat.h"
#include "pictures/RenderWindow.h"
#include "style/Subtitle.h"
#include "tools/AvidHelperTool.h"
#include "tools/PreflightWindow.h"
#include "tools/SpottingWindow.h"
#include "tools/StyleWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Each name has to load a dictionary, which inEveryLanguage asserts before it builds a window. The
// list is kept by hand, so a language that is not entered here is not measured.
const QStringList kLanguages = {"English", "Bosnian", "Dutch",    "French",  "German",
                                "Italian", "Japanese", "Spanish", "Swedish", "Turkish"};

// Gives the width of the widest line, since a text with line breaks needs only as much room as its
// longest line. For "ab\ncdef" that is the width of "cdef" in the control's own font.
int advance(const QWidget &control, const QString &text)
{
    int widest = 0;
    // The pair CR LF stands first in the pattern so that it counts as one break and not as two
    // with an empty line between them.
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        widest = std::max(widest, control.fontMetrics().horizontalAdvance(line));
    return widest;
}

struct Cut {
    QString text;
    int needs = 0; // pixels of text
    int room = 0;  // pixels the control draws it in
};

// The texts of the control that do not fit the room the style draws them in.
QList<Cut> cutsOf(const QWidget &control)
{
    QList<Cut> cuts;
    // A text exactly as wide as its room fits. An empty text is never a cut, not even where the
    // style reports a room below zero.
    const auto check = [&cuts, &control](const QString &text, int room) {
        const int needs = advance(control, text);
        if (!text.isEmpty() && needs > room)
            cuts.append({text, needs, room});
    };
    QStyle *style = control.style();
    if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        // A label that wraps is left out, because its text moves to another line and its width
        // alone does not tell whether it is cut. The margin is taken off on both sides: 100 px of
        // contents with a margin of 2 leave 96.
        if (!label->wordWrap())
            check(label->text(), label->contentsRect().width() - 2 * label->margin());
    } else if (qobject_cast<const QCheckBox *>(&control) || qobject_cast<const QRadioButton *>(&control)) {
        const auto &box = static_cast<const QAbstractButton &>(control);
        QStyleOptionButton option;
        // initFrom copies the control's present rectangle, state and font metrics, and the style
        // works out the room from them. The figures are only right once the window has been laid
        // out, so this must run after the events that follow show().
        option.initFrom(&box);
        option.text = box.text();
        check(box.text(), style->subElementRect(QStyle::SE_CheckBoxContents, &option, &box).width());
    } else if (const auto *button = qobject_cast<const QPushButton *>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        check(button->text(), style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width());
    } else if (const auto *popup = qobject_cast<const QComboBox *>(&control)) {
        QStyleOptionComboBox option;
        option.initFrom(popup);
        const int room = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup)
                             .width() - 2;
        // Only the row showing now is measured here. The other rows count just for the popups that
        // a test names, in rowCutsIn.
        check(popup->currentText(), room);
    }
    return cuts;
}

// The rows of the named popups that their closed popup could not show whole.
QStringList rowCutsIn(QWidget &window, const QStringList &popups)
{
    QStringList found;
    for (const QString &name : popups) {
        auto *popup = window.findChild<QComboBox *>(name);
        // A name that finds no popup is reported as a cut. Otherwise a renamed control would
        // quietly drop out of the check and the test would still pass.
        if (!popup) {
            found.append(QStringLiteral("no popup ") + name);
            continue;
        }
        QStyleOptionComboBox option;
        option.initFrom(popup);
        const int room = popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup)
                             .width() - 2;
        // The closed popup shows one row at a time in the same field, so one room serves for all
        // rows, and each row is measured as if it were the chosen one.
        for (int row = 0; row < popup->count(); ++row) {
            const int needs = advance(*popup, popup->itemText(row));
            if (needs > room)
                found.append(QStringLiteral("%1 row \"%2\" needs %3 px, has %4").arg(name, popup->itemText(row)).arg(needs).arg(room));
        }
    }
    return found;
}

// Every cut of the window's shown controls, one line each.
QStringList cutsIn(QWidget &window)
{
    QStringList found;
    for (QWidget *control : window.findChildren<QWidget *>()) {
        // isVisibleTo asks whether the control would show when the window does, so controls in a
        // hidden part are skipped. A test that wants them measured has to open that part first.
        if (!control->isVisibleTo(&window))
            continue;
        for (const Cut &cut : cutsOf(*control))
            found.append(QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                             .arg(QString::fromLatin1(control->metaObject()->className()), cut.text)
                             .arg(cut.needs)
                             .arg(cut.room));
    }
    return found;
}

// The visible controls that reach past their box or past the window's
// content, where the window would cut them.
QStringList outsideIn(const QMainWindow &window)
{
    const QWidget &content = *window.centralWidget();
    // The part of the window open to the content, in the content's own coordinates. With the
    // content at y 22 in a window 400 high, it is 378 high. A content widget larger than the
    // window does not enlarge it, so controls beyond the window's edge are found.
    const QRect shown(0, 0, window.width() - content.x(), window.height() - content.y());
    QStringList found;
    for (QWidget *control : content.findChildren<QWidget *>()) {
        const QWidget *parent = control->parentWidget();
        // Only controls placed directly on the content or in a group box are compared. The inner
        // widgets of a compound control have another parent and are passed over.
        const bool placed = parent == &content || parent->inherits("QGroupBox");
        if (!placed || !control->isVisibleTo(&content))
            continue;
        // geometry() is in the parent's coordinates, so the room must be in them too: the visible
        // part for children of the content, the box's own rectangle for children of a group box.
        const QRect room = parent == &content ? shown : parent->rect();
        if (!room.contains(control->geometry()))
            found.append(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                             .arg(QString::fromLatin1(control->metaObject()->className()))
                             .arg(control->x())
                             .arg(control->y())
                             .arg(control->width())
                             .arg(control->height())
                             .arg(room.width())
                             .arg(room.height()));
    }
    return found;
}

// Holds one application for a test and runs the same measurement on a fresh language for each
// window. The kept menu texts are set up before the application and released after it, so they
// span its whole life.
class WindowTextsFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        keptMenuTexts.emplace();
        ASSERT_TRUE(folder.isValid());
        app = documentTestApp();
    }
    void TearDown() override
    {
        // Windows are closed while the application still exists, since they reach it through
        // App::instance(). googletest also calls TearDown when an assertion in SetUp failed, and
        // then app may still be null, which reset() accepts.
        closeEveryWindow();
        app.reset();
        keptMenuTexts.reset();
    }

    // Runs the check for each language on the window that make() builds
    // and shows in it; every row of the named popups must show whole too.
    void inEveryLanguage(const char *name, const std::function<QWidget *()> &make, const QStringList &popups = {})
    {
        // The order matters: the language is opened before make() runs, so that the window is
        // built with its texts, and events are processed after show(), so that the layout is
        // settled before anything is measured.
        for (const QString &language : kLanguages) {
            app->language = language;
            app->openlanguage();
            // A failed ASSERT leaves only this helper, not the test that called it. The remaining
            // languages of this window are skipped, while the test goes on with its next window.
            ASSERT_TRUE(app->languagedict) << language.toStdString();
            QWidget *window = make();
            window->show();
            QApplication::processEvents();
            const QStringList cuts = cutsIn(*window) + rowCutsIn(*window, popups);
            // EXPECT lets the loop go on, so one run lists the cuts of all languages together.
            EXPECT_TRUE(cuts.isEmpty()) << name << " in " << language.toStdString() << ":\n  "
                                        << cuts.join(QStringLiteral("\n  ")).toStdString();
            window->close();
            // A window that deletes itself on close only queues its deletion. Delivering those
            // events here removes it before the next language builds its own window, whereas
            // processEvents alone may leave it waiting.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::unique_ptr<App> app;
    QTemporaryDir folder;
    std::optional<MenuTextsKept> keptMenuTexts;
};

TEST_F(WindowTextsFitTest, DocumentWindowWithEverySectionOpen)
{
    inEveryLanguage("document window", [] {
        auto *window = new Main;
        // Each section is opened by checking its triangle before the window is measured, as cutsIn
        // passes over controls that are hidden.
        for (QToolButton *triangle : {namedControl<QToolButton>(window, "StyleDT"), namedControl<QToolButton>(window, "ExportDT"), namedControl<QToolButton>(window, "MovieDT"),
                                      namedControl<QToolButton>(window, "PreviewDT")})
            triangle->setChecked(true);
        return window;
    });
}

TEST_F(WindowTextsFitTest, FindAndReplaceWindows)
{
    // Both modes are measured separately, each in all languages, because the mode is set inside
    // the function that makes the window.
    for (const bool replace : {false, true}) {
        inEveryLanguage(replace ? "replace window" : "find window", [replace] {
            FindWindow *window = FindWindow::instance();
            window->showreplace(replace, QStringLiteral("Some title"));
            return window;
        });
    }
}

TEST_F(WindowTextsFitTest, NumberDialogAboutBoxAndPlayer)
{
    inEveryLanguage("number dialog", [] {
        NumInput *dialog = NumInput::instance();
        dialog->SetLanguage();
        // The two labels are looked up inside the lambda, which runs after the language was
        // opened. Looked up outside, they would stay in one language for all ten runs.
        dialog->Ask(App::instance()->GetLabel(QStringLiteral("EnterValue")),
                    App::instance()->GetLabel(QStringLiteral("TextSize")));
        return dialog;
    });
    inEveryLanguage("about box", [] { return About::instance(); });
    inEveryLanguage("full-screen player", [] { return FullScreenWindow::instance(); });
}

TEST_F(WindowTextsFitTest, ImportExportAndToolWindows)
{
    // With a document open, whose row the style popup lists from the start.
    (new Main)->show();
    // The three names are object names of popups in this window, and each of their rows is
    // measured, not just the chosen one.
    inEveryLanguage("import window", [] { return TitleListConverterWindow::instance(); },
                    {"ImportFileFormatMenu", "TextEncodingMenu", "FPSmenu"});
    // Each format is a run of its own over the ten languages, thirty windows in all. It is chosen
    // in make(), before the window is shown and measured.
    for (const char *format : {"DLP Cinema", "Subrip", "EBU (stl binary)"}) {
        inEveryLanguage(format, [format] {
            ExportWindow *window = ExportWindow::instance();
            namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QString::fromLatin1(format));
            return window;
        }, {"ListFormatMenu", "TextEncodingMenu", "LineEndingMenu"});
    }
    inEveryLanguage("batch tools", [] { return SpottingWindow::instance(); });
    inEveryLanguage("preflight", [] { return PreflightWindow::instance(); });
    inEveryLanguage("style tool", [] { return StyleWindow::instance(); });
    inEveryLanguage("Avid helper", [] { return AvidHelperTool::instance(); });
    inEveryLanguage("shortcuts", [] { return ShortCutsWindow::instance(); });
}

TEST_F(WindowTextsFitTest, ExportProgressWindowShowsItsTitle)
{
    QWidget owner;
    auto style = std::make_shared<Subtitle>();
    inEveryLanguage("export progress window", [&] {
        const PictureExportRun run(*PictureFormat::find(QStringLiteral("PNG")), FileRef(folder.path()),
                                   QString(), QStringLiteral(".tif"), QStringLiteral(".pct"));
        auto *window = new RenderWindow(run, {}, &owner);
        // The helper closes the window and then delivers pending deletions. This attribute makes
        // close() ask for one, so that windows do not pile up under the owner, one for each
        // language.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->SetLanguage();
        // The window system draws the title in a bold face beside the
        // window's icon and its three buttons, with room around them.
        QFont title = QApplication::font();
        title.setBold(true);
        // The allowance grows with the platform's title bar: a bar 24 px high reserves 120 px
        // beside the title.
        const int beside = 5 * window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // The title is drawn by the window system and is not a child widget, so cutsIn cannot see
        // it and it is measured here.
        EXPECT_GE(window->width(), QFontMetrics(title).horizontalAdvance(window->windowTitle()) + beside);
        return window;
    });
}

TEST_F(WindowTextsFitTest, ToolWindowControlsStayInsideTheirBoxesAndWindow)
{
    (new Main)->show();
    // The functions return QMainWindow and not plain QWidget because outsideIn needs the central
    // widget.
    const std::pair<const char *, std::function<QMainWindow *()>> windows[] = {
        {"preflight", [] { return PreflightWindow::instance(); }},
        {"style tool", [] { return StyleWindow::instance(); }},
        {"Avid helper", [] { return AvidHelperTool::instance(); }},
    };
    for (const auto &[name, make] : windows) {
        // The names are captured with initialisers because C++17 does not let a lambda capture a
        // structured binding directly.
        inEveryLanguage(name, [&make = make, name = name] {
            QMainWindow *window = make();
            // The helper shows the window only after this function returns, so it has to be shown
            // and laid out here first. Otherwise outsideIn would compare positions from before the
            // layout.
            window->show();
            QApplication::processEvents();
            const QStringList outside = outsideIn(*window);
            // The text and room checks of inEveryLanguage still follow, so a window can fail for
            // its place and for its texts in the same run.
            EXPECT_TRUE(outside.isEmpty()) << name << " in " << App::instance()->language.toStdString() << ":\n  "
                                           << outside.join(QStringLiteral("\n  ")).toStdString();
            return window;
        });
    }
}

} // namespace
