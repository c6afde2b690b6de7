// Editing a contact of the list.
#include <QPushButton>

#include "app/App.h"
#include "logging/Form1.h"
#include "logging/frmEditCon.h"

void Form1::cmdEdit_Click() {
    Timer3.stop();
    // Without a chosen contact there is nothing to open the window on.
    if (chosenContact) app_.showModalOnce<frmEditCon>();
    FillRecentList();
    cmdEdit->hide();
    cmdDelete->hide();
    Worklist();
    Timer3.start();
}
