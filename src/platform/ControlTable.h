#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

#include "platform/TwipForm.h"

class QTreeWidget;
class QWidget;

// One row of a window's table of controls: the member that holds the control (its type decides the
// widget class), the control's name, its kind for the scaling routines and its place on the design grid
// in twips, then its caption (or a text box's first text) and font size where it has them.
struct ControlRow {
    class Member {
    public:
        template <class W>
        Member(W*& member)
            : create_([&member](QWidget* parent) {
                  member = new W(parent);
                  return member;
              }),
              caption_([&member](const QString& text) { setCaptionOf(member, text); }) {}

        QWidget* create(QWidget* parent) const { return create_(parent); }
        void setCaption(const QString& text) const { caption_(text); }

    private:
        template <class W>
        static void setCaptionOf(W* widget, const QString& text) {
            if constexpr (requires { widget->setTitle(text); })
                widget->setTitle(text);
            else if constexpr (requires { widget->setText(text); })
                widget->setText(text);
        }

        std::function<QWidget*(QWidget*)> create_;
        std::function<void(const QString&)> caption_;
    };

    Member member;
    const char* objectName;
    ControlKind kind;
    double left, top, width, height;
    QString caption = {};
    double fontSize = kDesignFontSize;
};

// Creates the controls of `rows` on `parent` in table order, names them, gives them their captions and
// registers them with the window's layout at their design places.
void placeControls(TwipForm& layout, QWidget* parent, std::initializer_list<ControlRow> rows);

// A column of a list view: its heading and its design width in twips.
struct ListColumn {
    const char* caption;
    double width;
};

// Gives a list view its columns, each as wide as its design width times `widthRatio`.
void setListColumns(TwipForm& layout, QTreeWidget* list, std::initializer_list<ListColumn> columns,
                    double widthRatio);
