// The main window's size options and the fitting of its band lists.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include "app/App.h"
#include "logging/Form1.h"

void Form1::SizeBandLists() {
    const double height = layout_.geometryOf(Label10).Top - layout_.geometryOf(List1).Top;
    for (QListWidget* list : bandLists()) layout_.geometryOf(list).Height = height;
    layout_.apply();
}

void Form1::TaskbarResize() {
    const StationPreferences& prefs = app_.prefs;
    mnuTaskbar->setChecked(prefs.TaskbarOption != 0);
    if (prefs.FormSizePercent != 100) return;

    FormGeometry& form = layout_.form();
    const ScreenTwips screen = layout_.screen();
    const double h0 = form.Height, w0 = form.Width;
    if (h0 <= 0 || w0 <= 0) return;
    form.Width = prefs.TaskbarOption == 1 ? screen.workWidth : screen.width;
    form.Height = prefs.TaskbarOption == 1 ? screen.workHeight : screen.height;
    form.Left = 0;
    form.Top = 0;
    const double rw = form.Width / w0, rh = form.Height / h0;
    for (ControlGeometry& c : form.controls) {
        c.Height *= rh;
        c.Left *= rw;
        c.Top *= rh;
        c.Width *= rw;
        if (c.kind == ControlKind::Line) {
            c.X1 *= rw;
            c.X2 *= rw;
            c.Y1 *= rh;
            c.Y2 *= rh;
        }
    }
    for (double& w : layout_.geometryOf(txtDX).ColumnWidths) w *= rw;
    SizeBandLists();
}

void Form1::FormSizeScale() {
    const double p = app_.prefs.FormSizePercent / 100.0;
    FormGeometry& form = layout_.form();
    const ScreenTwips screen = layout_.screen();
    hide();
    form.Width = p * screen.width;
    form.Height = p * screen.height;
    form.Left = (screen.width - form.Width) / 2;
    form.Top = (screen.height - form.Height) / 2;
    form.FontSize *= p;
    for (ControlGeometry& c : form.controls) {
        switch (c.kind) {
            case ControlKind::Label:
            case ControlKind::TextBox:
            case ControlKind::Button:
            case ControlKind::ListBox:
            case ControlKind::ListView:
                c.FontSize *= p;
                c.Height *= p;
                c.Left *= p;
                c.Top *= p;
                c.Width *= p;
                break;
            case ControlKind::Line:
                c.X1 *= p;
                c.X2 *= p;
                c.Y1 *= p;
                c.Y2 *= p;
                break;
            default:
                break;
        }
    }
    SizeBandLists();
    for (QTreeWidget* list : {ListView1, txtDX})
        for (double& w : layout_.geometryOf(list).ColumnWidths) w *= p;
    layout_.apply();
}

void Form1::mnuFormSize_Click() {}
void Form1::mnuTaskbar_Click() {}
