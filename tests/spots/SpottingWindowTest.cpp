#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "ClusterLines.h"
#include "LoopbackPort.h"
#include "SpotLinkSettings.h"
#include "app/StationDevices.h"
#include "logging/EntryLine.h"
#include "platform/ClickLabel.h"
#include "platform/TextFiles.h"
#include "platform/VbColor.h"
#include "rig/RigWindow.h"
#include "spots/PlainText.h"
#include "spots/SpotArea.h"
#include "spots/SpotLink.h"
#include "spots/SpottingWindow.h"
#include "support/EventWait.h"
#include "support/FakeAgwEngine.h"
#include "support/FakeCluster.h"
#include "support/Pty.h"
#include "support/RigSimulatorRunner.h"
#include "support/ScopedEnvironment.h"
#include "support/StartedApp.h"

namespace {

// The program started the whole way (W1AW in CT, 20 m), with the spotting settings a test saves first.
// The spotting window is loaded on first use, as the operator's Ctrl+D would.
struct Station {
    // Must stand before the reference below it, which is bound to the program inside it.
    StartedApp s;
    App& app = s.app;
    // Set when the spotting window is shown modally; the operator then hides it at once.
    int modalShowings = 0;

    // The settings are written before the program starts, but they are read only when the spotting
    // window loads. A test may therefore also write the file itself after building a Station, as
    // long as it has not called window() yet.
    explicit Station(const std::optional<PackSpotSettings>& saved = std::nullopt) {
        if (saved) {
            EXPECT_TRUE(writePackSpotSettings(settingsPath(), *saved));
        }
        s.start();
        // The driver found after the start is kept and still handles the other dialogs. The new
        // one holds this object's address, so a Station must stay where it was built.
        auto started = app.modalDriver;
        app.modalDriver = [this, started](QDialog& dialog) {
            if (auto* spotting = qobject_cast<SpottingWindow*>(&dialog)) {
                ++modalShowings;
                // Hiding the dialog ends its modal showing; without this the test would wait for
                // an operator who never comes.
                spotting->hide();
                return;
            }
            started(dialog);
        };
        // Drops what the start itself prompted, so that tests can compare titles and beeps with
        // exact values.
        s.t.prompter.clear();
    }

    QString settingsPath() const { return s.work + "/" + PackSpotSettings::kFileName; }
    // The first call loads the window and thereby opens the saved link, so the peer and the
    // environment variables must be ready before it.
    SpottingWindow& window() { return app.reach<SpottingWindow>(); }
    SpotLink& link() { return app.devices().spotLink(); }
    // Found by its object name and used without a null check, so a child timer of the link must
    // keep the name linkPoll.
    QTimer& pollTimer() { return *link().findChild<QTimer*>("linkPoll"); }
    bool listening() { return link().isListening(); }
    QTreeWidget* spotList() { return app.spotArea().spotList; }
    EntryLine& entry() { return app.entryLine(); }

    // The terminal once it shows the link's terminal text (it is redrawn at most every 50 ms).
    QString terminal() {
        const auto shown = [this] {
            QString text = link().terminalText();
            // The text box gives back LF for each line end, while the link's text holds CR LF. The
            // pair is replaced first, since turning CR alone into LF beforehand would make two
            // line ends out of one.
            return text.replace("\r\n", "\n").replace('\r', '\n');
        };
        // The result of the wait is not checked. If the two texts never agree, the window's own
        // text is returned and the caller's comparison shows the difference.
        waitUntil([&] { return window().terminal->toPlainText() == shown(); });
        return window().terminal->toPlainText();
    }
    bool terminalShows(const QString& text) {
        // The text looked for must use a plain LF between lines, because that is how the text box
        // returns them.
        return waitUntil([&] { return window().terminal->toPlainText().contains(text); });
    }
    QStringList row(int index) {
        QStringList texts;
        const QTreeWidgetItem* item = spotList()->topLevelItem(index);
        // A missing row gives an empty list, so a wrong row count fails the comparison and does
        // not crash the test.
        if (!item) return texts;
        for (int c = 0; c < item->columnCount(); ++c) texts << item->text(c);
        return texts;
    }
    QStringList calls() {
        QStringList listed;
        for (int i = 0; i < spotList()->topLevelItemCount(); ++i)
            listed << spotList()->topLevelItem(i)->text(0);
        return listed;
    }
    // Keys typed into the send box, "\r" for Enter and "\e" for Esc.
    void typeToSendBox(const QString& keys) {
        // Keys go to the widget one at a time, so the window's own handling of Enter and Esc runs
        // as it would for the operator. Other characters must be in Latin-1, as toLatin1 turns the
        // rest into 0.
        for (QChar c : keys) {
            if (c == u'\r')
                QTest::keyClick(window().sendLine, Qt::Key_Return);
            else if (c == u'\x1b')
                QTest::keyClick(window().sendLine, Qt::Key_Escape);
            else
                QTest::keyClick(window().sendLine, c.toLatin1());
        }
    }
};

// A spotting window whose Telnet link the load opened to a fake cluster, which has greeted the operator.
struct ClusterStation {
    FakeCluster cluster;
    Station station{telnetTo(cluster.port())};
    // The order of these members matters. The cluster must have its port before the settings are
    // saved, and reaching the window here starts the connection that the constructor then waits
    // for.
    SpottingWindow& window = station.window();

    ClusterStation() {
        EXPECT_TRUE(cluster.waitForClient());
        cluster.send("Please enter your call: ");
        EXPECT_TRUE(station.terminalShows("Please enter your call: "));
    }
};

}  // namespace

TEST(SpottingWindow, WithoutSettingsNoSourceIsChosenAndNothingOpens) {
    Station st;
    SpottingWindow& w = st.window();
    EXPECT_EQ(w.windowTitle(), " DX Spotting Setup");
    QStringList rows;
    for (int i = 0; i < w.sourceList->count(); ++i) rows << w.sourceList->item(i)->text();
    EXPECT_EQ(rows, (QStringList{"None", "TNC", "Telnet", "AGW Packet Engine"}));
    // Row -1 means that nothing is selected, which differs from row 0, the choice "None".
    EXPECT_EQ(w.sourceList->currentRow(), -1);
    for (QWidget* control :
         std::initializer_list<QWidget*>{w.openButton, w.closeButton, w.sendLine, w.telnetHost,
                                         w.commandCharacterHex, w.baudFrame, w.dxOnlyBox})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(w.sourceList->isEnabled());
    EXPECT_TRUE(w.doneButton->isEnabled());
    EXPECT_FALSE(st.listening());
    EXPECT_EQ(st.terminal(), "");
    // The interval is already set while the timer stands still. It gives about three polls a
    // second, so tests that depend on polled reads shorten it.
    EXPECT_EQ(st.pollTimer().interval(), 333);
    EXPECT_FALSE(st.pollTimer().isActive());

    // Done saves the empty choice and still opens nothing.
    w.show();
    w.doneButton->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(st.listening());
    PackSpotSettings saved;
    ASSERT_TRUE(readPackSpotSettings(st.settingsPath(), saved));
    // The file now exists, yet it must read back as no choice made and not as "None".
    EXPECT_EQ(saved.source, SpotSource::NotChosen);
}

TEST(SpottingWindow, LoadingTheSavedSettingsOpensTheSavedLink) {
    FakeCluster cluster;
    PackSpotSettings saved = telnetTo(cluster.port());  // the TNC never opened: its port is 0
    // Saved as true on purpose: the check below that the box is clear proves something only if the
    // file says otherwise.
    saved.listDxOnly = true;
    saved.showSpotList = true;
    saved.convertToHex = true;
    Station st(saved);
    SpottingWindow& w = st.window();
    ASSERT_TRUE(cluster.waitForClient());
    EXPECT_TRUE(
        st.terminalShows(QStringLiteral("Attempting connection to: 127.0.0.1:%1").arg(cluster.port())));
    EXPECT_TRUE(st.listening());
    EXPECT_FALSE(w.listeningMark->isHidden());
    EXPECT_TRUE(st.pollTimer().isActive());
    EXPECT_EQ(w.sourceList->currentItem()->text(), "Telnet");
    EXPECT_TRUE(w.telnetHost->isEnabled());
    EXPECT_FALSE(w.commandCharacterHex->isEnabled());
    EXPECT_EQ(w.sendCaption->text(), "Type text to send and press enter:");
    EXPECT_FALSE(w.dxOnlyBox->isChecked()) << "the filter is off whenever the window loads";
    EXPECT_TRUE(w.spotListOption->isChecked());
    EXPECT_TRUE(w.convertToHexBox->isChecked());
    // The box shows the saved value although Telnet has no use for it: saved settings are applied
    // to disabled controls too.
    EXPECT_FALSE(w.convertToHexBox->isEnabled());
}

TEST(SpottingWindow, ASettingsFileThatBreaksOffOpensNothing) {
    // The fifth item, 11, is the port that is out of range. The source and the host stand after it
    // in the file but are still applied, while the speed on the first line is not, so the order of
    // applying differs from the order of the lines.
    const QStringList whole = {
        "\"1200\"", "\"E\"", "\"7\"", "\"2\"",   "11",     "\"N\"",    "\"Telnet\"",
        "0",        "2",     "0",     "#FALSE#", "\"03\"", "\"7300\"", "\"dxc.example.org\""};
    struct Case {
        const char* name;
        QStringList lines;
        int row;           // the source row selected
        bool helpShown;    // the Telnet help stands in the terminal
        bool hostApplied;  // the host text came from the file
    };
    for (const Case& c : {Case{"a port above 10: applied up to the port", whole, 2, true, true},
                          Case{"too few items: nothing applied", whole.mid(0, 9), -1, false, false}}) {
        Station st;
        // Written after the program has started but before the window is first reached, which is
        // when the file is read.
        ASSERT_TRUE(TextFiles::writeLines(st.settingsPath(), c.lines));
        SpottingWindow& w = st.window();
        EXPECT_EQ(w.sourceList->currentRow(), c.row) << c.name;
        EXPECT_EQ(st.terminal().startsWith("If you have an Internet connection"), c.helpShown) << c.name;
        EXPECT_EQ(w.telnetHost->text() == "dxc.example.org", c.hostApplied) << c.name;
        EXPECT_FALSE(st.listening()) << c.name;
        EXPECT_TRUE(w.baudOptions[5]->isChecked()) << c.name << ": the speed keeps its design value";
    }
}

TEST(SpottingWindow, ClusterSpotsReachTheSpotListWithCountryAndMultiplierStatus) {
    ClusterStation cs;
    Station& st = cs.station;
    // One German contact on 20 m makes Germany an old multiplier on that band only. The reload
    // brings the other station's contact into this program's view before the first spot is judged.
    st.s.logOtherStation({LogFixture::row("DL9ZZ", "Germany", "20")});
    ASSERT_TRUE(st.app.sharedLog.reload());

    // The operator answers the prompt from the send box.
    st.typeToSendBox("w1aw\r");
    EXPECT_TRUE(cs.cluster.waitForReceived("w1aw\r\n"));
    EXPECT_EQ(cs.window.sendLine->text(), "");

    const QByteArray dl1 = clusterLine("K1ABC", "14025.0", "DL1ABC").toLatin1();
    const QByteArray k1 = clusterLine("W3LPL", "7005.5", "K1ABC").toLatin1();
    const QByteArray dl2 = clusterLine("K1ABC", "7010.0", "DL2XX").toLatin1();
    const QByteArray ve3 = clusterLine("K1ABC", "3525.0", "VE3AA").toLatin1();
    const QByteArray tail = clusterLine("K1ABC", "14001.0", "DL9TAIL").toLatin1();
    const QByteArray dl7 = clusterLine("K1ABC", "21025.0", "DL7AA").toLatin1();
    // The binary piece has an explicit length of 10 because it begins with a zero byte, where an
    // ordinary C string would end. The over-long line carries a complete spot behind its 1100
    // letters, to show that the cut-off part is not taken for a line of its own.
    const std::vector<QByteArray> writes = {
        dl1 + "\r\n" + k1 + "\r\n",  // several lines in one write
        dl2.left(20),
        dl2.mid(20) + "\r\n",                                           // one line split over writes
        ve3 + "\n",                                                     // a line ended by LF alone
        "DX de Z:" + QByteArray(1100, 'Z') + tail + "\r\n",             // over-long: cut, its tail never read
        QByteArray("\x00\x01\x1b[2J\xff\xfe\r\n", 10) + dl7 + "\r\n"};  // binary garbage, then a spot
    // TCP may join writes that follow each other closely, which would undo the split line. The
    // next one therefore goes out only when the terminal ends with this one, put through the same
    // plainText conversion.
    for (const QByteArray& write : writes) {
        cs.cluster.send(write);
        // Each write is read on its own.
        ASSERT_TRUE(waitUntil([&] { return st.link().terminalText().endsWith(plainText(write)); }));
    }
    ASSERT_TRUE(waitUntil([&] { return st.spotList()->topLevelItemCount() == 5; }))
        << st.calls().join(",").toStdString();
    // The newest spot is on top, so the order is the reverse of sending. DL9TAIL is missing
    // because its line was over-long.
    EXPECT_EQ(st.calls(), (QStringList{"DL7AA", "VE3AA", "DL2XX", "K1ABC", "DL1ABC"}));
    // The frequency arrives in kHz and is listed in MHz without trailing zeros: 21025.0 becomes
    // 21.025, and 7010.0 becomes 7.01.
    EXPECT_EQ(st.row(0), (QStringList{"DL7AA", "21.025", "Germany", "New Multiplier!", "de K1ABC:  CQ TEST",
                                      "", "1230", "CT"}));
    EXPECT_EQ(st.row(1).mid(0, 4), (QStringList{"VE3AA", "3.525", "Canada", ""}));
    // Germany is logged on 20 m only, so it is new on 40 m here and on 15 m above, but not for
    // DL1ABC on 14.025. Canada and the USA stay blank although the test logs neither.
    EXPECT_EQ(st.row(2).mid(0, 4), (QStringList{"DL2XX", "7.01", "Germany", "New Multiplier!"}));
    EXPECT_EQ(st.row(3).mid(0, 4), (QStringList{"K1ABC", "7.0055", "USA", ""}));
    EXPECT_EQ(st.row(4).mid(0, 4), (QStringList{"DL1ABC", "14.025", "Germany", ""}))
        << "Germany counts on 20";
    // The table behind the list must agree with it about which spot is the newest.
    EXPECT_EQ(st.app.spotTable.SpotCall[SpotTable::kNewestSlot], "DL7AA");
    // Only the horizontal part is compared, since the stored alignment may carry a vertical flag
    // as well.
    EXPECT_EQ(st.spotList()->topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask,
              int(Qt::AlignRight));

    const QString shown = st.terminal();
    EXPECT_TRUE(shown.contains(QString::fromLatin1(dl1 + "\n" + k1 + "\n")));
    // The escape character from the binary piece must be filtered out before the text is shown.
    EXPECT_FALSE(shown.contains(QChar(0x1b)));
}

TEST(SpottingWindow, TheStationsOwnCallSpottedIsAnnounced) {
    struct Case {
        const char* kHz;
        const char* record;
        const char* secondLine;
        int rows;
    };
    // The second case has a frequency that is no number: the announcement is still made, but no
    // row is listed. Its record also breaks off at the line end, so "rest" does not reach the
    // status line.
    for (const Case& c :
         {Case{"14025.0", "de K1ABC:     14025.0  W1AW", "You've been spotted!  de K1ABC:     14025.0  W1AW",
               1},
          Case{"fast", "de <b>K1ABC</b>\r\nrest", "You've been spotted!  de <b>K1ABC</b>", 0}}) {
        Station st;
        // The call is given in lower case and must still be recognised as the station's own W1AW.
        st.app.spotArea().BandMapSpots("w1aw", c.kHz, c.record);
        EntryLine& entry = st.entry();
        EXPECT_EQ(entry.statusLine->text(), "You've been spotted! ") << c.kHz;
        EXPECT_EQ(backColor(entry.statusLine), VbColors::White) << c.kHz;
        EXPECT_EQ(entry.secondStatusLine->text(), c.secondLine) << c.kHz;
        // A label left to judge for itself would take the <b> for markup and show bold text. With
        // the plain format, text from the cluster appears exactly as it came.
        EXPECT_EQ(entry.secondStatusLine->textFormat(), Qt::PlainText) << c.kHz;
        EXPECT_EQ(backColor(entry.secondStatusLine), VbColors::White) << c.kHz;
        EXPECT_EQ(st.s.t.prompter.beeps(), 1) << c.kHz;
        EXPECT_EQ(st.spotList()->topLevelItemCount(), c.rows) << c.kHz;
    }
}

TEST(SpottingWindow, DoneSavesTheSettingsOpensTheChosenLinkAndShowsTheSpotArea) {
    FakeCluster cluster;
    Station st;
    SpottingWindow& w = st.window();
    w.show();
    w.sourceList->setCurrentRow(2);  // Telnet
    w.telnetHost->setText("127.0.0.1");
    w.telnetPort->setText(QString::number(cluster.port()));
    // A real click, not setChecked, so that the handlers tied to the click signal run too.
    w.spotListOption->click();
    // With no link open yet, this one click hides the window, writes the file, opens the Telnet
    // link and shows the spot list. The checks that follow take these results one by one.
    w.doneButton->click();

    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(cluster.waitForClient());
    EXPECT_TRUE(st.listening());
    PackSpotSettings saved;
    ASSERT_TRUE(readPackSpotSettings(st.settingsPath(), saved));
    EXPECT_EQ(saved.source, SpotSource::Telnet);
    EXPECT_EQ(saved.telnetHost, "127.0.0.1");
    EXPECT_EQ(saved.telnetPort, QString::number(cluster.port()));
    EXPECT_TRUE(saved.showSpotList);
    EXPECT_FALSE(st.spotList()->isHidden());
    EXPECT_TRUE(st.app.spotArea().bandMap->isHidden());

    // Done with the link open leaves it as it is.
    cluster.send("MARK\r\n");
    ASSERT_TRUE(st.terminalShows("MARK"));
    w.doneButton->click();
    EXPECT_TRUE(st.terminal().contains("MARK"));

    // "None" closes the link, and Done hides the spot area.
    w.sourceList->setCurrentRow(0);
    EXPECT_FALSE(st.listening());
    w.doneButton->click();
    EXPECT_FALSE(st.listening());
    EXPECT_TRUE(st.spotList()->isHidden());
    EXPECT_TRUE(st.app.spotArea().bandMap->isHidden());
}

TEST(SpottingWindow, ALostOrFailedTelnetLinkIsClosedInTheTerminal) {
    // Nothing listens on this port, so a connection to it is refused at once and the test need not
    // wait for a timeout.
    const quint16 refusingPort = unusedLoopbackPort();
    struct Case {
        const char* name;
        QString port;  // empty: the fake cluster's
        bool hangUp;
        const char* shown;
    };
    for (const Case& c : {Case{"the cluster hangs up", {}, true, "** Port Closed **"},
                          Case{"the connection is refused", QString::number(refusingPort), false,
                               "ERROR: Connection is forcefully rejected.\n\n** Port Closed **"},
                          Case{"a port text that is no port", "73a", false,
                               "ERROR: The property value is invalid.\n\n** Port Closed **"}}) {
        FakeCluster cluster;
        PackSpotSettings saved = telnetTo(cluster.port());
        // Only the two failing cases replace the port; the first one connects to the cluster for
        // real.
        if (!c.port.isEmpty()) saved.telnetPort = c.port;
        Station st(saved);
        SpottingWindow& w = st.window();
        if (c.hangUp) {
            ASSERT_TRUE(cluster.waitForClient()) << c.name;
            cluster.send("Bye\r\n");
            // Waiting for the text proves that the link was up and reading, so what follows is a
            // lost link and not one that never opened.
            ASSERT_TRUE(st.terminalShows("Bye")) << c.name;
            cluster.hangUp();
        }
        EXPECT_TRUE(st.terminalShows(QLatin1String(c.shown)))
            << c.name << ": " << st.terminal().toStdString();
        // The closing notice must be the last text, with any error standing before it.
        EXPECT_TRUE(st.terminal().endsWith("** Port Closed **")) << c.name;
        EXPECT_FALSE(st.listening()) << c.name << ": \"Listening\" is never shown on a dead link";
        EXPECT_TRUE(w.listeningMark->isHidden()) << c.name;
        EXPECT_FALSE(st.pollTimer().isActive()) << c.name;
    }
}

TEST(SpottingWindow, ChoosingTheTncClosesTheLinkAndSelectsItsUsualSettings) {
    ClusterStation cs;
    SpottingWindow& w = cs.window;
    // These choices are made before the TNC is selected, so that the checks can tell what is
    // overwritten from what is kept: the speed moves from option 0 to 3, while the port and the
    // power line stay as set here.
    w.commPortOptions[3]->setChecked(true);
    w.powerOptions[2]->setChecked(true);
    w.baudOptions[0]->setChecked(true);
    w.sourceList->setCurrentRow(1);
    EXPECT_FALSE(cs.station.listening());
    EXPECT_TRUE(cs.station.terminal().startsWith("To use a Packet TNC")) << "the TNC's help";
    EXPECT_TRUE(w.baudOptions[3]->isChecked());
    EXPECT_TRUE(w.parityOptions[1]->isChecked());
    EXPECT_TRUE(w.dataBitsOptions[1]->isChecked());
    EXPECT_TRUE(w.stopBitsOptions[0]->isChecked());
    EXPECT_TRUE(w.handshakingOptions[2]->isChecked());
    EXPECT_EQ(w.commandCharacterHex->text(), "03");
    EXPECT_TRUE(w.commPortOptions[3]->isChecked()) << "the port stays";
    EXPECT_TRUE(w.powerOptions[2]->isChecked()) << "the power line stays";
    EXPECT_TRUE(w.baudOptions[0]->isEnabled());
    EXPECT_FALSE(w.telnetHost->isEnabled());
    EXPECT_EQ(w.sendCaption->text(), "Send text  (Ctrl C or Esc for TNC Command mode):");
}

TEST(SpottingWindow, TncLinesArriveAndTypedTextAndTheCommandCharacterGoOut) {
    Pty tnc;
    ASSERT_TRUE(tnc.isOpen());
    // The variable maps a port number to a device path, here the pseudo-terminal. It must be set
    // before the window loads, because loading opens the port.
    ScopedEnvironment mapping("TARNEL_SERIAL_PORTS",
                              QStringLiteral("%1=%2").arg(kTncPort).arg(tnc.slavePath()));
    Station st(tncOn(kTncPort));
    SpottingWindow& w = st.window();
    ASSERT_TRUE(st.terminalShows("** TNC Serial Port Open **"));
    // The TNC is read by polling, so a shorter interval than the usual 333 ms keeps the test
    // quick.
    st.pollTimer().setInterval(5);

    const QByteArray spot = clusterLine("K1ABC", "14025.0", "DL1ABC").toLatin1();
    // The first 30 characters have no line end and must be held until the rest arrives; no spot
    // may be made from half a line.
    ASSERT_TRUE(tnc.write(spot.left(30)));
    ASSERT_TRUE(tnc.write(spot.mid(30) + "\r\n"));
    ASSERT_TRUE(waitUntil([&] { return st.calls() == QStringList{"DL1ABC"}; }));

    st.typeToSendBox("SH/DX\r");
    // A TNC gets a bare CR after the text, six characters in all, where the Telnet cluster gets CR
    // LF.
    EXPECT_EQ(tnc.readCount(6, 5000), "SH/DX\r");
    st.typeToSendBox("\x1b");
    // The command character goes out alone, with no line end after it. Esc and Ctrl+C both send
    // it.
    EXPECT_EQ(tnc.readCount(1, 5000), "\x03");
    EXPECT_EQ(w.sendLine->text(), "") << "Esc typed nothing";
    QTest::keyClick(w.sendLine, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(tnc.readCount(1, 5000), "\x03");

    // A changed setting closes the link; it takes effect at the next open.
    w.baudOptions[0]->click();
    EXPECT_FALSE(st.listening());
    EXPECT_TRUE(st.terminal().endsWith("** Port Closed **"));
}

TEST(SpottingWindow, ATncPortThatWillNotOpenShowsTheWindowAndClosesTheLink) {
    // The path does not exist, so the port fails while the window is still loading.
    ScopedEnvironment mapping("TARNEL_SERIAL_PORTS", QStringLiteral("%1=/nonexistent/tnc").arg(kTncPort));
    Station st(tncOn(kTncPort));
    SpottingWindow& w = st.window();
    // The showing is modal, so loading continues only because the Station's driver hides the
    // window at once.
    EXPECT_EQ(st.modalShowings, 1) << "opened while loading: the window is shown for other settings";
    EXPECT_EQ(st.s.t.prompter.titles(), QStringList{"Invalid Comm Settings."});
    EXPECT_GE(st.s.t.prompter.beeps(), 1);
    EXPECT_TRUE(st.terminal().endsWith("** Unable to open TNC Serial Port **\n\n\n\n** Port Closed **"));
    EXPECT_FALSE(st.listening());
    EXPECT_TRUE(w.listeningMark->isHidden());
    EXPECT_FALSE(st.pollTimer().isActive());
}

TEST(SpottingWindow, TheAgwEngineMonitorsConnectsAndDisconnects) {
    FakeAgwEngine engine;
    ScopedEnvironment address("TARNEL_AGW", QStringLiteral("127.0.0.1:%1").arg(engine.port()));
    PackSpotSettings saved;
    saved.source = SpotSource::Agw;
    Station st(saved);
    SpottingWindow& w = st.window();
    // The letters are the kinds of the frames received, in order: X registers the own call and m
    // turns on monitoring. Later D carries text, d disconnects and x withdraws the registration.
    ASSERT_TRUE(engine.waitForKinds("Xm"));
    ASSERT_TRUE(st.terminalShows("** Successfully connected to AGW Packet Engine **"));
    EXPECT_EQ(engine.received()[0].callFrom, "W1AW");
    st.pollTimer().setInterval(5);

    // A monitored frame ends its line with a bare CR, and the spot in it must still be recognised.
    engine.sendMonitored("K1ABC", "DX", clusterLine("K1ABC", "14025.0", "DL1ABC").toLatin1() + "\r");
    ASSERT_TRUE(waitUntil([&] { return st.calls() == QStringList{"DL1ABC"}; }));

    // A C frame coming from the engine reports that a station has connected. The call it comes
    // from goes into the title and becomes the address for typed text.
    AgwFrame connected;
    connected.kind = 'C';
    connected.callFrom = "DL1XX";
    connected.callTo = "W1AW";
    engine.send(connected);
    ASSERT_TRUE(waitUntil([&] { return w.windowTitle() == "DX Spotting Setup - Connected to DL1XX"; }));

    st.typeToSendBox("hello\r");
    ASSERT_TRUE(waitUntil([&] { return engine.receivedKinds() == "XmD"; }));
    // Index 2 is the D frame, after X and m.
    EXPECT_EQ(engine.received()[2].callTo, "DL1XX");
    EXPECT_EQ(engine.received()[2].data, "hello\r");

    st.typeToSendBox("\x1b");
    // The colon starts a command line, so the "d" typed next makes ":d", which sends a disconnect
    // frame and not the text.
    EXPECT_EQ(w.sendLine->text(), ":") << "Esc types a colon for the engine";
    st.typeToSendBox("d\r");
    ASSERT_TRUE(waitUntil([&] { return engine.receivedKinds() == "XmDd"; }));

    AgwFrame disconnected = connected;
    disconnected.kind = 'd';
    // Counted just before the frame is sent, so that only the beeps for the disconnection are
    // compared.
    const int beeps = st.s.t.prompter.beeps();
    engine.send(disconnected);
    // The title now lacks the leading space it has when the window loads without settings.
    ASSERT_TRUE(waitUntil([&] { return w.windowTitle() == "DX Spotting Setup"; }));
    EXPECT_EQ(st.s.t.prompter.beeps(), beeps + 2);

    // Closing the window leaves the link running; closing the program with a station connected
    // disconnects it and leaves the engine.
    engine.send(connected);
    ASSERT_TRUE(waitUntil([&] { return w.windowTitle().endsWith("DL1XX"); }));
    // The link belongs to the station's devices and not to the window, so it must go on listening
    // and polling without it.
    st.app.unload<SpottingWindow>();
    EXPECT_TRUE(st.listening());
    EXPECT_TRUE(st.pollTimer().isActive());
    st.app.closeProgram();
    // The earlier XmDd is followed by a second d for the station still connected and then by x.
    // The disconnect must go out before the registration is withdrawn.
    EXPECT_TRUE(engine.waitForKinds("XmDddx"));
}

TEST(SpottingWindow, AgwRegistrationProblemsLeaveNoLinkListening) {
    struct Case {
        const char* name;
        FakeAgwEngine::Registration answer;
        const char* ownCall;
        const char* title;
        bool windowShown;
    };
    for (const Case& c :
         {Case{"the engine refuses", FakeAgwEngine::Registration::Refuse, "W1AW",
               "Unable to connect to the AGW Packet Engine.", true},
          Case{"no own call", FakeAgwEngine::Registration::Accept, "", "Call Sign Required!", false}}) {
        FakeAgwEngine engine(c.answer);
        ScopedEnvironment address("TARNEL_AGW", QStringLiteral("127.0.0.1:%1").arg(engine.port()));
        PackSpotSettings saved;
        saved.source = SpotSource::Agw;
        Station st(saved);
        // Set after the start but before the window loads, since loading is what tries to register
        // the call.
        st.app.prefs.StationCall = c.ownCall;
        SpottingWindow& w = st.window();
        // A refusal comes back over the socket, so the message may appear only after loading has
        // finished.
        ASSERT_TRUE(waitUntil([&] { return !st.s.t.prompter.titles().isEmpty(); })) << c.name;
        EXPECT_EQ(st.s.t.prompter.titles(), QStringList{c.title}) << c.name;
        EXPECT_FALSE(st.listening()) << c.name;
        EXPECT_FALSE(st.pollTimer().isActive()) << c.name;
        // A refusal leaves the window open with advice in the terminal, while a missing call sign
        // brings only the message.
        EXPECT_EQ(w.isVisible(), c.windowShown) << c.name;
        EXPECT_FALSE(w.isModal()) << c.name;
        if (c.windowShown) {
            EXPECT_TRUE(st.terminal().contains("- Click Open from this program.")) << c.name;
        }
    }
}

TEST(SpottingWindow, ALostAgwEngineClosesTheLinkWithAMessage) {
    FakeAgwEngine engine;
    ScopedEnvironment address("TARNEL_AGW", QStringLiteral("127.0.0.1:%1").arg(engine.port()));
    PackSpotSettings saved;
    saved.source = SpotSource::Agw;
    Station st(saved);
    SpottingWindow& w = st.window();
    ASSERT_TRUE(engine.waitForKinds("Xm"));
    ASSERT_TRUE(st.terminalShows("Successfully connected"));
    // Dropped only after the registration and the success text, so the loss hits a link that was
    // fully open.
    engine.drop();
    ASSERT_TRUE(st.terminalShows("** Lost the connection to the AGW Packet Engine **\n\n** Port Closed **"));
    EXPECT_FALSE(st.listening());
    EXPECT_TRUE(w.listeningMark->isHidden());
    EXPECT_FALSE(st.pollTimer().isActive());
}

// The main window active and the spot list shown, with `spots` in it, newest first.
struct SpotListStation : Station {
    // The base class is built first, so the program already exists when this reference is taken.
    SpotArea& area = app.spotArea();

    SpotListStation() {
        QWidget* mainWindow = area.spotList->window();
        // A widget has the keyboard focus only while its window is active, so the focus checks
        // after a click depend on this.
        mainWindow->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindow));
        area.PacketResize(true, SpotSource::Telnet);
    }
    void click(QTreeWidgetItem* row) {
        // Pending layout work must be done first, or the row's rectangle could be out of date and
        // the click would miss it.
        QCoreApplication::processEvents();
        QTreeWidget* list = area.spotList;
        // The row's rectangle is in viewport coordinates, and the viewport is also the widget that
        // receives the mouse.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    }
};

TEST(SpotArea, AClickedSpotPutsItsCallIntoTheEntryLineAsTyped) {
    SpotListStation st;
    st.area.BandMapSpots("dl1abc", "14025.0", "de K1ABC:     14025.0  dl1abc");
    // A row whose frequency is no number, put in directly. It goes to the end, so the real spot
    // stays at index 0, and the list takes ownership of it.
    auto* unpriced = new QTreeWidgetItem(QStringList{"G3XYZ", "soon"});
    st.spotList()->addTopLevelItem(unpriced);
    struct Case {
        QTreeWidgetItem* row;
        const char* call;  // in the call field after the click
    };
    // The unusable row is clicked first, while the call field is still empty. The other way round,
    // a call left from the real spot would hide the result.
    for (const Case& c : {Case{unpriced, ""}, Case{st.spotList()->topLevelItem(0), "DL1ABC"}}) {
        st.click(c.row);
        EXPECT_EQ(st.entry().callSign->text(), c.call);
        // The focus moves to the call field even when the row gave no call.
        EXPECT_TRUE(st.entry().callSign->hasFocus());
    }
    EXPECT_EQ(st.app.loaded<RigWindow>(), nullptr) << "no rig is set: nothing is tuned";
}

TEST(SpotArea, AClickedSpotTunesTheRigWhenOneIsSet) {
    constexpr int kRigPort = 9;
    RigSimulatorRunner rig(RigModel::Kenwood);
    ASSERT_TRUE(rig.isRunning());
    ScopedEnvironment mapping("TARNEL_SERIAL_PORTS",
                              QStringLiteral("%1=%2").arg(kRigPort).arg(rig.devicePath()));
    SpotListStation st;
    RigWindow& rigWindow = st.app.reach<RigWindow>();
    const QList<QListWidgetItem*> kenwood = rigWindow.typeList->findItems("Kenwood", Qt::MatchExactly);
    ASSERT_EQ(kenwood.size(), 1);
    rigWindow.typeList->setCurrentItem(kenwood.first());
    // The options count from 0, so port 9 is at index 8. It has to match the port number mapped to
    // the simulator.
    rigWindow.commPortOptions[kRigPort - 1]->click();
    rigWindow.pollRateOptions[0]->click();
    rigWindow.testButton->click();
    // The rig must be polling before the click, as the click is meant to tune a rig that is
    // already under control.
    ASSERT_TRUE(rigWindow.rigControl().isPolling());

    st.area.BandMapSpots("DL1ABC", "7001.5", "de K1ABC:      7001.5  DL1ABC");
    st.click(st.spotList()->topLevelItem(0));
    // 7001.5 kHz is 7001500 Hz. The command travels over a serial line to the simulator, so the
    // frequency is awaited for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.frequencyHz() == 7001500; }, 5000));
    EXPECT_EQ(st.entry().callSign->text(), "DL1ABC");
}

TEST(SpotArea, TheSpotListKeepsTheNewest200) {
    Station st;
    // The 201st spot pushes out the oldest, DL1AA, which leaves DL2AA at the bottom.
    for (int i = 1; i <= 201; ++i)
        st.app.spotArea().BandMapSpots(QStringLiteral("DL%1AA").arg(i), "14025.0", "de K1ABC:");
    EXPECT_EQ(st.spotList()->topLevelItemCount(), 200);
    EXPECT_EQ(st.calls().first(), "DL201AA");
    EXPECT_EQ(st.calls().last(), "DL2AA");
}
