// The preferences window: its controls, opening, closing and relabelling.
// The steps behind each control are in SettingsWindowSteps.cpp.
#include "dialogs/SettingsWindow.h"

#include "controls/ControlPlacement.h"
#include "controls/PopUpMenu2.h"
#include "dialogs/PreferenceRows.h"
#include "dialogs/SettingsHost.h"
#include "shell/LanguageTable.h"
#include "support/DictionaryExtensions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

using ControlPlacement::named;

namespace {

// The designed size of the window, which the rectangles in CreateControls are drawn for and from
// which layout_ starts.
const QSize kSize(427, 596);

// The pointer turns null by itself when the window is deleted, which WA_DeleteOnClose brings about
// after a close; instance then builds a new one.
QPointer<SettingsWindow> &current()
{
    static QPointer<SettingsWindow> window;
    return window;
}

QLabel *newLabel(QWidget *parent, const QString &text)
{
    // Plain text is set because QLabel otherwise guesses the format, and a translated caption that
    // looks like markup would be rendered instead of shown as written.
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton *newButton(QWidget *parent, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    // Push buttons in a QDialog are auto-default and take over the Enter key while they have the
    // focus. Turning that off leaves Enter to OK, the default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

SettingsWindow *SettingsWindow::instance()
{
    QPointer<SettingsWindow> &window = current();
    if (!window)
        window = new SettingsWindow;
    return window;
}

// The order matters: the controls must exist before they are connected, and the handlers must be
// connected before the opening steps, so that a selection made there runs its change step.
// Preferences, SettingsHost and LanguageTable must all be installed by now, because the steps
// dereference them unchecked.
SettingsWindow::SettingsWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinMaxButtonsHint),
      layout_(this, kSize)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowModality(Qt::ApplicationModal);
    resize(kSize);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    CreateControls();
    connectHandlers();

    // This comes first because its relabelling is what gives the picture background popup its
    // rows; PictureBackgroundMenu_Open only selects among rows already there.
    GroupBox1_Open();
    CheckSaveTitle_Open();
    PictureButton_Open();
    PictureBackgroundMenu_Open();
    MonitorScaleMenu_Open();
    TIFFCreatorMenu_Open();
    TIFFExtension_Open();
    PICTExtensionMenu_Open();
    PICTCreatorMenu_Open();
    EditorTextSizeMenu_Open();
    PreviewTextSizeMenu_Open();
    LanguageMenu_Open();
    SplitDistanceMenu_Open();
    ReadingSpeedMenu_Open();
    // This comes last: it relabels once more, now reaching the extension rows and the "Original"
    // scale row that the steps above put in, and fits the column when the texts are final.
    Event_Open();
}

// All rectangles are in window coordinates, also for a control whose parent is a box. LanguageMenu
// has top 503 and its box top 482, so it stands 21 below the top of a box that is only 46 high.
void SettingsWindow::CreateControls()
{
    // Each control is embedded in its box.
    const auto place = [this](auto *control, int left, int top, int width, int height) {
        layout_.place(control, QRect(left, top, width, height));
        return control;
    };
    const auto box = [this, &place](const QString &caption, int left, int top, int width, int height) {
        return place(new QGroupBox(caption, this), left, top, width, height);
    };

    groupBox1_ = named(box(QStringLiteral("Monitor"), 6, 8, 409, 104), "GroupBox1");
    checkSaveTitle_ =
        named(place(new QCheckBox(QStringLiteral("Safe Title"), groupBox1_), 153, 85, 127, 20), "CheckSaveTitle");
    pictureButton_ = named(place(newButton(groupBox1_, QStringLiteral("Select")), 153, 60, 246, 19), "PictureButton");
    pictureBackgroundMenu_ = named(place(new PopUpMenu2(groupBox1_), 153, 35, 245, 16), "PictureBackgroundMenu");
    pictureBackgroundLabel_ = named(place(newLabel(groupBox1_, QStringLiteral("Picture Background")), 30, 35, 118, 20),
                                    "PictureBackgroundLabel");
    monitorScaleMenu_ = named(place(new PopUpMenu2(groupBox1_), 287, 85, 111, 16), "MonitorScaleMenu");
    pushButton1_ = named(place(new QPushButton(QStringLiteral("OK"), this), 333, 546, 74, 20), "PushButton1");
    pushButton1_->setDefault(true);

    groupBox2_ = box(QStringLiteral("TIFF Export"), 6, 118, 409, 75);
    staticText1_ = place(newLabel(groupBox2_, QStringLiteral("Creator")), 30, 138, 100, 20);
    staticText2_ = place(newLabel(groupBox2_, QStringLiteral("Extension")), 30, 163, 100, 20);
    tiffCreatorMenu_ = named(place(new QComboBox(groupBox2_), 154, 142, 245, 16), "TIFFCreatorMenu");
    tiffExtension_ = named(place(new QComboBox(groupBox2_), 154, 165, 245, 16), "TIFFExtension");

    groupBox3_ = box(QStringLiteral("PICT Export"), 6, 198, 409, 75);
    staticText3_ = place(newLabel(groupBox3_, QStringLiteral("Creator")), 31, 219, 100, 20);
    staticText4_ = place(newLabel(groupBox3_, QStringLiteral("Extension")), 31, 244, 100, 20);
    pictExtensionMenu_ = named(place(new QComboBox(groupBox3_), 154, 243, 245, 16), "PICTExtensionMenu");
    pictCreatorMenu_ = named(place(new QComboBox(groupBox3_), 154, 219, 245, 16), "PICTCreatorMenu");

    groupBox4_ = box(QStringLiteral("Editor"), 6, 285, 411, 46);
    staticText5_ = place(newLabel(groupBox4_, QStringLiteral("Text size")), 31, 305, 100, 20);
    editorTextSizeMenu_ = named(place(new QComboBox(groupBox4_), 154, 306, 245, 16), "EditorTextSizeMenu");

    groupBox5_ = box(QStringLiteral("Preview"), 6, 336, 409, 46);
    staticText6_ = named(place(newLabel(groupBox5_, QStringLiteral("Text size")), 31, 355, 100, 20), "StaticText6");
    previewTextSizeMenu_ = named(place(new QComboBox(groupBox5_), 154, 357, 245, 16), "PreviewTextSizeMenu");

    groupBox6_ = box(QStringLiteral("Language"), 6, 482, 409, 46);
    languageMenu_ = named(place(new QComboBox(groupBox6_), 154, 503, 245, 16), "LanguageMenu");

    groupBox7_ = named(box(QStringLiteral("Spotting"), 6, 394, 409, 79), "GroupBox7");
    splitlabel_ = place(newLabel(groupBox7_, QStringLiteral("Split distance")), 29, 413, 100, 20);
    splitDistanceMenu_ = named(place(new QComboBox(groupBox7_), 154, 415, 245, 16), "SplitDistanceMenu");
    readingSpeedMenu_ = named(place(new QComboBox(groupBox7_), 154, 443, 245, 16), "ReadingSpeedMenu");
    readingspeedlabel_ = place(newLabel(groupBox7_, QStringLiteral("Reading speed")), 29, 441, 100, 20);

    // The size each popup asks for follows its rows at once.
    for (QComboBox *menu : findChildren<QComboBox *>())
        menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // The designed bounds are recorded here, before a fit can move anything, and fitColumn starts
    // from them each time. MonitorScaleMenu is left out because it stands at 287, away from the
    // column at 153 and 154.
    for (QWidget *control : std::initializer_list<QWidget *>{
             pictureBackgroundMenu_, pictureButton_, tiffCreatorMenu_, tiffExtension_, pictCreatorMenu_,
             pictExtensionMenu_, editorTextSizeMenu_, previewTextSizeMenu_, splitDistanceMenu_, readingSpeedMenu_,
             languageMenu_})
        column_.emplace_back(control, layout_.designedBounds(control));
}

void SettingsWindow::fitColumn()
{
    // Back to the designed places first, since an earlier call may have moved the popups. Without
    // this, a column pushed out by long labels would stay there after a change to a language with
    // short ones.
    for (const auto &[control, bounds] : column_)
        layout_.place(control, bounds);
    layout_.fit();
    const auto leftOf = [this](const QWidget *control) { return control->mapTo(this, QPoint()).x(); };
    int pushed = 0;
    int left = 0;
    // The first value is the largest shift from a designed left edge, the second the rightmost
    // left edge reached. If a label pushes one popup from 154 to 180, they become 26 and 180; with
    // no shift the designed column stands.
    for (const auto &[control, bounds] : column_) {
        pushed = std::max(pushed, leftOf(control) - bounds.left());
        left = std::max(left, leftOf(control));
    }
    if (pushed <= 0)
        return;
    // QRect::right() is the last pixel inside, hence the + 1. A popup designed at 154 with width
    // 245 has right() 398; moved to 180 it gets the width 398 + 1 - 180 = 219 and still ends at
    // 398.
    for (const auto &[control, bounds] : column_)
        layout_.place(control, QRect(left, bounds.top(), bounds.right() + 1 - left, bounds.height()));
    layout_.fit();
}

void SettingsWindow::GroupBox1_Open()
{
    setlanguage();
}

void SettingsWindow::Event_Open()
{
    const SettingsHost *host = SettingsHost::installed();
    // Only the top tells whether a place was stored: at 0, its initial value, the window system
    // chooses the position, while a left of 0 or less is used as it is.
    if (host->SettingsTop > 0)
        move(host->Settingsleft, host->SettingsTop);
    setlanguage();
    fitColumn();
}

void SettingsWindow::closeEvent(QCloseEvent *event)
{
    // The place is read while the window still exists, as accepting the event leads to its
    // deletion. OK and the close box both come through here.
    Event_Close();
    event->accept();
}

void SettingsWindow::Event_Close()
{
    SettingsHost *host = SettingsHost::installed();
    // For a window, x() and y() include the frame, and move() in Event_Open counts the same way,
    // so the window does not drift from one opening to the next.
    host->Settingsleft = x();
    host->SettingsTop = y();
}

void SettingsWindow::PushButton1_Action()
{
    close();
}

// QDialog sends Escape here. Its own closeEvent would call reject as well, but the one in this
// class accepts the event without it, so the empty body does not block closing.
void SettingsWindow::reject()
{
}

void SettingsWindow::setlanguage()
{
    const LanguageTable *language = LanguageTable::installed();
    if (!language->languagedict)
        return;
    const Dictionary &table = *language->languagedict;
    // The setter runs only when GetString reports a text for the key; a key missing from the table
    // leaves the caption as it stands.
    const auto relabel = [&table](const char *key, const auto &apply) {
        QString text;
        if (DictionaryExtensions::GetString(table, QString::fromLatin1(key), text))
            apply(text);
    };
    relabel("preferences", [this](const QString &text) { setWindowTitle(text); });
    relabel("picturebackground", [this](const QString &text) { pictureBackgroundLabel_->setText(text); });
    QStringList backgrounds;
    // The rows of PreferenceRows::backgrounds serve as language keys here, and the texts found
    // become the visible rows.
    for (const QString &key : PreferenceRows::backgrounds().rows()) {
        QString text;
        if (DictionaryExtensions::GetString(table, key, text))
            backgrounds.append(text);
    }
    // All texts or none: the change step turns the row number into the stored value, so a gap
    // would shift the rows. With the first text missing, the second would stand at row 0 and store
    // the first value.
    if (backgrounds.size() == PreferenceRows::backgrounds().rows().size()) {
        // The selection is carried across the new rows by number, which works because their order
        // is the same in every language.
        const int selected = pictureBackgroundMenu_->currentIndex();
        pictureBackgroundMenu_->Init(backgrounds);
        if (selected >= 0)
            pictureBackgroundMenu_->setCurrentIndex(selected);
    }
    relabel("savetitle", [this](const QString &text) { checkSaveTitle_->setText(text); });
    // A stored picture keeps its name on the button in every language.
    if (storedPictureName().isEmpty())
        relabel("select", [this](const QString &text) { pictureButton_->setText(text); });
    relabel("monitor", [this](const QString &text) { groupBox1_->setTitle(text); });
    relabel("preview", [this](const QString &text) { groupBox5_->setTitle(text); });
    relabel("editor", [this](const QString &text) { groupBox4_->setTitle(text); });
    relabel("preferenceslanguage", [this](const QString &text) { groupBox6_->setTitle(text); });
    relabel("preferencestextsize", [this](const QString &text) {
        staticText5_->setText(text);
        staticText6_->setText(text);
    });
    relabel("preferencessplitdistance", [this](const QString &text) { splitlabel_->setText(text); });
    relabel("preferencesreadingspeed", [this](const QString &text) { readingspeedlabel_->setText(text); });
    relabel("preferencestiffexport", [this](const QString &text) { groupBox2_->setTitle(text); });
    relabel("preferencespictexport", [this](const QString &text) { groupBox3_->setTitle(text); });
    relabel("preferencescreator", [this](const QString &text) {
        staticText1_->setText(text);
        staticText3_->setText(text);
    });
    relabel("preferencesextension", [this](const QString &text) {
        staticText2_->setText(text);
        staticText4_->setText(text);
    });
    // The extensions are chosen by row: the last row, no extension, reads
    // in the language.
    relabel("preferencesnoextension", [this](const QString &text) {
        // On the first relabelling these popups are still empty, so the row is 0 - 1 = -1, which
        // QComboBox ignores. Later only the shown text changes; the setting is stored by row
        // number and is not affected.
        for (QComboBox *menu : {tiffExtension_, pictExtensionMenu_})
            menu->setItemText(menu->count() - 1, text);
    });
    relabel("windoworiginal", [this](const QString &text) { fillMonitorScale(text); });
}
