#pragma once

#include <QString>
#include <vector>

class QWidget;
class LineWidget;

// Windows are laid out in twips on the 9600 x 7200 design grid (one twip is 1/15 of a pixel at 96 dpi,
// so the grid is 640 x 480 px). A window keeps the twip geometry of itself and its controls in a
// FormGeometry; the scaling routines change those numbers and apply() hands them to the widgets.

inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr double kGridWidth = 9600.0;
inline constexpr double kGridHeight = 7200.0;
inline constexpr double kDesignFontSize = 8.25;

// Twips as the whole pixels controls are placed at.
int toPixels(double twips);

// Control kinds as the scaling routines tell them apart.
enum class ControlKind {
    Label,
    TextBox,
    Button,
    CheckBox,
    Option,
    Frame,
    ListBox,
    ListView,
    Image,
    ComboBox,
    Line
};

struct ControlGeometry {
    ControlKind kind = ControlKind::Label;
    double Left = 0, Top = 0, Width = 0, Height = 0;  // twips
    double FontSize = 0;                              // points; 0 for images and lines, which have none
    QString FontName;                                 // empty keeps the widget's font family
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;            // a line's end points, twips
    std::vector<double> ColumnWidths;                 // a list view's columns, twips

    bool hasFont() const { return kind != ControlKind::Image && kind != ControlKind::Line; }
};

// A window's own geometry. The window has no frame of its own here, so its client area is its size.
struct FormGeometry {
    double Left = 0, Top = 0, Width = 0, Height = 0;  // twips
    double FontSize = kDesignFontSize;
    QString FontName;
    std::vector<ControlGeometry> controls;  // in the window's control order
};

// The screen and the desktop work area, in twips.
struct ScreenTwips {
    double width = 0, height = 0;
    double workWidth = 0, workHeight = 0;
};

// Binds a window and its controls to their twip geometry.
class TwipForm {
public:
    TwipForm(QWidget& window, double width, double height, double fontSize = kDesignFontSize);

    // Registers a control at its design place; the returned geometry may be adjusted (font, columns).
    ControlGeometry& place(QWidget* control, ControlKind kind, double left, double top, double width,
                           double height, double fontSize = kDesignFontSize);
    ControlGeometry& placeLine(LineWidget* line, double x1, double y1, double x2, double y2);

    // The geometry of a registered control.
    ControlGeometry& geometryOf(const QWidget* control);
    FormGeometry& form() { return form_; }
    const FormGeometry& form() const { return form_; }
    QWidget& window() { return window_; }

    // Hands the twip geometry to the widgets: positions and sizes in pixels, fonts, line end points and
    // list-view column widths.
    void apply();
    // Hands one control its place and size alone (a map moving its spot labels at every redraw).
    void applyPlace(QWidget* control);

    // The screen the window is on (the primary screen before it is shown).
    ScreenTwips screen() const;

private:
    QWidget& window_;
    FormGeometry form_;
    std::vector<QWidget*> widgets_;  // parallel to form_.controls
};
