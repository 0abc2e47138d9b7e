#pragma once

#include "controls/DesignedLayout.h"

#include <QDialog>
#include <QRect>

#include <utility>
#include <vector>

class PopUpMenu2;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The preferences window. Each control shows one setting of App when the
// window opens and writes it back the moment it changes, reaching the open
// monitor and document windows at once; there is no Cancel, and OK only
// closes. Selections the window makes itself (opening, relabelling) run the
// change steps as a user's choice does, whenever the selection really
// changes, so opening stores the fallback of a value that has no row.
// App writes the settings to the preferences file when the program quits.
//
// A movable modal window shown without a nested event loop; a closed window
// is gone, and the next Preferences command builds a new one.
class SettingsWindow : public QDialog {
    Q_OBJECT

public:
    // The open window, or a new one, built and opened but not shown.
    static SettingsWindow *instance();

    // Relabels the window from the language table; nothing without one.
    void setlanguage();

public slots:
    // The window has no cancel button: Escape does nothing.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    SettingsWindow();
    void CreateControls();
    void connectHandlers();
    // Fits the controls to their texts; where a label pushes its popup to the
    // right, every popup of the column follows it, keeping its right edge.
    void fitColumn();

    void GroupBox1_Open();
    void CheckSaveTitle_Open();
    void CheckSaveTitle_Action();
    void PictureButton_Open();
    void PictureButton_Action();
    void PictureBackgroundMenu_Open();
    void PictureBackgroundMenu_Change();
    void MonitorScaleMenu_Open();
    void MonitorScaleMenu_Change();
    void PushButton1_Action();
    void TIFFCreatorMenu_Open();
    void TIFFCreatorMenu_Change();
    void TIFFExtension_Change();
    void TIFFExtension_Open();
    void PICTExtensionMenu_Change();
    void PICTExtensionMenu_Open();
    void PICTCreatorMenu_Change();
    void PICTCreatorMenu_Open();
    void EditorTextSizeMenu_Open();
    void EditorTextSizeMenu_Change();
    void PreviewTextSizeMenu_Change();
    void PreviewTextSizeMenu_Open();
    void LanguageMenu_Open();
    void LanguageMenu_Change();
    void SplitDistanceMenu_Change();
    void SplitDistanceMenu_Open();
    void ReadingSpeedMenu_Open();
    void ReadingSpeedMenu_Change();
    void Event_Close();
    void Event_Open();

    // The name of the picture file App.picturepath names; "" for none.
    static QString storedPictureName();
    // Rebuilds the scale rows with that last row and selects App.monitorsize.
    void fillMonitorScale(const QString &original);

    QGroupBox *groupBox1_ = nullptr;
    QCheckBox *checkSaveTitle_ = nullptr;
    QPushButton *pictureButton_ = nullptr;
    PopUpMenu2 *pictureBackgroundMenu_ = nullptr;
    QLabel *pictureBackgroundLabel_ = nullptr;
    PopUpMenu2 *monitorScaleMenu_ = nullptr;
    QPushButton *pushButton1_ = nullptr;
    QGroupBox *groupBox2_ = nullptr;
    QLabel *staticText1_ = nullptr;
    QLabel *staticText2_ = nullptr;
    QComboBox *tiffCreatorMenu_ = nullptr;
    QComboBox *tiffExtension_ = nullptr;
    QGroupBox *groupBox3_ = nullptr;
    QLabel *staticText3_ = nullptr;
    QLabel *staticText4_ = nullptr;
    QComboBox *pictExtensionMenu_ = nullptr;
    QComboBox *pictCreatorMenu_ = nullptr;
    QGroupBox *groupBox4_ = nullptr;
    QLabel *staticText5_ = nullptr;
    QComboBox *editorTextSizeMenu_ = nullptr;
    QGroupBox *groupBox5_ = nullptr;
    QLabel *staticText6_ = nullptr;
    QComboBox *previewTextSizeMenu_ = nullptr;
    QGroupBox *groupBox6_ = nullptr;
    QComboBox *languageMenu_ = nullptr;
    QGroupBox *groupBox7_ = nullptr;
    QLabel *splitlabel_ = nullptr;
    QComboBox *splitDistanceMenu_ = nullptr;
    QComboBox *readingSpeedMenu_ = nullptr;
    QLabel *readingspeedlabel_ = nullptr;

    // Controls keep their designed place and grow to their texts.
    DesignedLayout layout_;
    // The popups standing under each other right of their labels, with their
    // designed bounds.
    std::vector<std::pair<QWidget *, QRect>> column_;
};
