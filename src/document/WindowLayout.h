#pragma once

#include <QRect>
#include <QString>

// The document window's column of four collapsible sections (style, export,
// movie, preview) above the title-list editor, computed from the sections'
// states and the sizes of what they hold. The window applies the result.
namespace WindowLayout {

struct Input {
    bool styleOpen = true;
    bool exportOpen = true;
    bool movieOpen = true;
    bool previewOpen = true;
    bool previewVisible = true; // follows the preview triangle through its own handler
    int previewHeight = 36;
    QRect player{21, 0, 320, 180}; // the movie player; its Top is set here
    bool playerHasMovie = false;
    int timelineHeight = 26;
    int waveformHeight = 26;
    int windowHeight = 523;
    int windowMinimumHeight = 313;
    bool fourColour = false; // the window's picture format is a four-colour DVD one
    double borderalpha = 0;
    double rectalpha = 0;
};

struct Result {
    // The room each section takes below its header.
    int S = 0, E = 0, M = 0, P = 0;

    bool styleControlsVisible = false;
    bool exportControlsVisible = false;
    int exportHeaderTop = 0;  // ExportDT, ExportLabel
    int exportGroupTop = 0;   // GroupBox5, GroupBox6
    int exportPopupTop = 0;   // ExportFormatMenu, VideoFormatMenu
    int exportButtonTop = 0;  // FolderButton, ExportPrefixLabel, ExportPrefixField

    int movieHeaderTop = 0;   // MovieDT, MovieLabel
    bool movieVisible = false; // MoviePlayer1, MovieCanvas, MovieGroup
    QRect player;             // MoviePlayer1
    QRect movieCanvas;        // the frame behind the player
    QPoint movieGroup;        // MovieGroup's Left and Top
    bool stripsVisible = false; // Timeline1, WaveCanvas
    QRect timeline;
    QRect waveform;

    int previewHeaderTop = 0; // PreviewDT, PreviewLabel
    bool previewPlaced = false; // Preview is visible: set its Top and redraw it
    int previewTop = 0;

    // The height the window must have: grown when the editor would be lower
    // than 50 pixels. The editor geometry is that of the window at this height.
    int windowHeight = 0;
    int titlelistTop = 0;
    int titlelistHeight = 0;
    int titlelistselectorTop = 0;
    int titlelistselectorHeight = 0;

    // Enabled states for the 4-colour DVD formats.
    bool shadowGroupEnabled = true; // with ShadowAlpha, ShadowSoft
    bool textSoftEnabled = true;
    bool borderSoftEnabled = true;
    bool rectSoftEnabled = true;
    bool shadowMarkerEnabled = true;
};

Result setlayout(const Input &in);

// The closed style header: label + ": " + the style summary; the open one: label.
QString styleHeader(bool open, const QString &label, const QString &stylestring);
// The open export header is its label; the closed one is the template with
// its first "^1", then "^2", then "^3" filled by the standard, the export
// format and the folder path.
QString exportHeader(bool open, const QString &label, const QString &closedTemplate,
                     const QString &standard, const QString &exportformat,
                     const QString &folderpath);

// The window's maximum width as it is created.
constexpr int kNoMaximumWidth = 32000;

// Re-proportioning the preview to the style's text area.
struct WidthInput {
    int left = 0;       // style.left.value
    int right = 0;      // style.right.value
    int width = 0;      // style.width
    int widthreal = 0;  // style.widthreal
    int size = 0;       // style.size
    int textsize = 12;  // the preview canvas's text size
    int windowMinimumWidth = 700;
};

struct WidthResult {
    // False when the style's size or width is below 1: nothing is computed
    // and the window leaves margins, preview and maximum width alone.
    bool apply = false;
    bool rightChanged = false; // right margin raised to left + 1 (also RSlider)
    int right = 0;
    int textAreaWidth = 0;     // I, in displayed pixels
    double aspectratio = 0;
    // The window's maximum width; kNoMaximumWidth where the text area's
    // width would be below the window's minimum width, which would pin the
    // window to its minimum.
    int maximumWidth = 0;
    int canvasWidth = 0;
    int canvasHeight = 0;
};

WidthResult setwidth(const WidthInput &in);

} // namespace WindowLayout
