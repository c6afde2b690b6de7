/*
 * Checks that pasted and dropped text reaches a line edit as if typed, passing through the same
 * key handlers character by character. The tests come in by Shift+Insert, Ctrl+V, the context menu
 * and a drop. They share a shown, active window with two filtered fields, because the focus
 * decides which field the next character goes to.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

#include "platform/KeyAdapter.h"
#include "platform/PasteAsTyping.h"

namespace {

// A call field that upper-cases and drops quotes, Space moving on to a report field that takes digits.
struct TwoFields {
    // Declared before the fields, which are created as its children and deleted with it.
    QWidget window;
    QLineEdit* call = new QLineEdit(&window);
    QLineEdit* report = new QLineEdit(&window);
    bool ctrlDropsItsCharacter = false;

    TwoFields() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(call);
        layout->addWidget(report);
        for (QLineEdit* field : {call, report}) PasteAsTyping::install(field);
        KeyAdapter::of(call)
            .preview([](int&, int&) {},
                     [this](int& ascii) {
                         if (ctrlDropsItsCharacter && ascii == 22) ascii = 0;
                     })
            .onKeyPress([this](int& ascii) {
                if (ascii == '"') ascii = 0;
                if (ascii == ' ') {
                    // The space itself is swallowed; it only moves the focus, so the characters
                    // after it land in the report field.
                    ascii = 0;
                    report->setFocus();
                }
                if (ascii >= 'a' && ascii <= 'z') ascii -= 32;
            });
        KeyAdapter::of(report).onKeyPress([](int& ascii) {
            // Code 8 passes so that Backspace still edits the field.
            if (ascii != 8 && (ascii < '0' || ascii > '9')) ascii = 0;
        });
        window.show();
        window.activateWindow();
        // Widgets get the keyboard focus only in an active window, so the focus is set after this
        // wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        call->setFocus();
    }
};

}  // namespace

TEST(PasteAsTyping, ThePasteKeysTypeTheFirstLineThroughTheFilters) {
    TwoFields f;
    // The two leading spaces must be dropped before typing, or the first would move the focus away
    // from the empty call field. Then dl1"abc becomes DL1ABC, the space moves on, and 5x99 becomes
    // 599.
    QGuiApplication::clipboard()->setText("  dl1\"abc 5x99\r\nTHIRD FIELD");
    QTest::keyClick(f.call, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(f.call->text(), "DL1ABC");
    EXPECT_EQ(f.report->text(), "599") << "the rest followed the focus, as typed";
}

TEST(PasteAsTyping, AKeyThePreviewSwallowsDoesNotPaste) {
    TwoFields f;
    f.ctrlDropsItsCharacter = true;
    QGuiApplication::clipboard()->setText("k1a");
    // Ctrl+V types the control character 22, which the window's preview drops.
    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(f.call, &ctrlV);
    EXPECT_EQ(f.call->text(), "");
    // Only this flag changes between the two sends, so the empty field above is the preview's
    // doing.
    f.ctrlDropsItsCharacter = false;
    QApplication::sendEvent(f.call, &ctrlV);
    EXPECT_EQ(f.call->text(), "K1A") << "not dropped, the key pastes, as typed";
}

TEST(PasteAsTyping, TheContextMenusPasteTypesTheClipboard) {
    TwoFields f;
    QGuiApplication::clipboard()->setText("k1a");
    const std::unique_ptr<QMenu> menu(PasteAsTyping::contextMenu(f.call));
    QAction* paste = nullptr;
    // Found by the start of its label, since a tab and the shortcut may follow the word.
    for (QAction* a : menu->actions())
        if (a->text().startsWith("&Paste")) paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(f.call->text(), "K1A");
}

TEST(PasteAsTyping, DroppedTextIsTypedWhereItFalls) {
    TwoFields f;
    f.report->setText("59");
    QMimeData data;
    data.setText("7a");
    // A drag has to be accepted on entering before a drop can follow, so the enter event is sent
    // first.
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.report, &enter);
    // The point lies left of the 5, so typing starts at the front: the 7 goes in before 59 and the
    // a is filtered out.
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.report, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(f.report->text(), "759") << "digits only, at the caret under the drop";
}
