#pragma once

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <optional>

#include "app/Window.h"
#include "logging/DupeScan.h"
#include "logging/HeldInput.h"
#include "logging/LogArrays.h"
#include "platform/Status.h"
#include "platform/TwipForm.h"

class App;
class ClickLabel;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;

// The main window: entry line, contact list, score, clocks and menus. Its handlers are kept with the
// subsystems that own them (entry and logging here, keys, menus and layout in shell/, spots in spots/);
// this header is the one list of its controls and public operations.
class Form1 : public QMainWindow, public Window {
    Q_OBJECT
public:
    static constexpr char kCaption[] = "Ravlin's Tarnel Network Log 2.3";

    explicit Form1(App& app);

    // Start-up and shutdown.
    void Form_Load() override;
    void Form_Activate();
    void Form_Unload() override;
    void mnuExit_Click();
    // The orderly close every way out runs: the other windows unloaded in order (devices released),
    // then the operating time saved when logged on. Runs once.
    void closeDown();

    // Station preferences and station setup.
    Status SavePref();
    Status mnuSetup_Click();
    void CheckUTCOffset();

    // The shared log: reload, continue question, new log, archive.
    Status mnuopen2();
    Status Worklist();
    void mnuOpen_Click();
    void AskContinueLog();
    void NewLog();
    void mnuNew_Click();
    void mnuArchive_Click();

    // Shared-log refresh and text backup.
    void Timer3_Timer();
    void NetworkCheck();
    void WriteBackupLog();
    void mnuRefresh_Click();

    // Clocks, operating time and log-on.
    void Timer2_Timer();
    void ShowTimeTrack();
    void cmdLogOn_Click();

    // Entry line and key filters.
    void Capital(int& KeyAscii);
    void number(int& KeyAscii);
    void cmdClear_Click();
    void txtCall_Change();
    void txtCall_GotFocus();
    void txtCall_KeyPress(int& KeyAscii);
    void txtCall_LostFocus();
    void txtRSTR_GotFocus();
    void txtRSTR_KeyPress(int& KeyAscii);
    void txtSec_GotFocus();
    void txtSec_KeyPress(int& KeyAscii);
    void txtRSTS_Change();
    void txtRSTS_GotFocus();
    void txtRSTS_KeyPress(int& KeyAscii);
    void txtCntry_Change();
    void txtCntry_GotFocus();
    void txtCntry_KeyPress(int& KeyAscii);

    // Country lookup, heading and distance.
    void CountryLookup();
    void HDCalc(float& cntlat, float& cntlong);

    // Duplicate checking.
    void dupcheck();
    void PartialDupeCheck(int& KeyAscii);
    void DupeHold();
    void cmdDup_Click();

    // Logging a contact and post-contest entry.
    void Mains();
    void frmcmp();
    void mnuPostContest_Click();
    void txtPostConTime_GotFocus();
    void txtPostConTime_KeyPress(int& KeyAscii);
    void txtPostConDate_GotFocus();
    void txtPostConDate_KeyPress(int& KeyAscii);

    // Score and rates.
    void Labeldisplay();
    void TimeStats();
    void Timer1_Timer();

    // Band selection.
    void ApplyBand();
    void mnu160_Click();
    void mnu80_Click();
    void mnu40_Click();
    void mnu20_Click();
    void mnu15_Click();
    void mnu10_Click();
    void Label21_Click();
    void BandFreqConversion(float frequencyValue);
    void ModeSelection(const QString& mode);

    // Contact list.
    void FillRecentList();
    void cmdList_Click();
    void Command2_Click();
    void ListView1_Click();
    void ListView1_ItemClick();
    void ListView1_LostFocus();
    void ListView1_MouseUp(int button);
    void ListView1_ColumnClick(int column);
    void cmdEdit_Click();
    void cmdDelete_Click();
    void mnuCopyListtoClipboard_Click();

    // Size options and layout.
    void SizeBandLists();
    void TaskbarResize();
    void FormSizeScale();
    void mnuFormSize_Click();
    void mnuTaskbar_Click();

    // Keys (the key preview), also used by the CW strings panel, and the close request.
    void Form_KeyDown(int& KeyCode, int& Shift);
    void Form_KeyPress(int& KeyAscii);
    void Form_QueryUnload(int& Cancel, int UnloadMode);

    // Menus that open the other windows.
    void mnuCWSetup_Click();
    void mnuPhoneSetup_Click();
    void mnuRigInterface_Click();
    void mnuDXSpotting_Click();
    void mnuViewSpectrumMap_Click();
    void mnuSpotDXOnEntry_Click();
    void mnuBlind_Click();
    void mnuPrivileges_Click();
    void mnuHelp_Click();

    // Reports and file exchange after the contest.
    void mnuWriteSumm_Click();
    void mnuADIF_Click();
    void mnuCombine_Click();
    void mnuGraph_Click();

    // Spot display.
    void RefreshBandMap();

    // The contact the operator chose in the list: its row and its values at that moment, so a refill of
    // the list under a confirmation or the edit window cannot change which contact is deleted or edited.
    struct ChosenContact {
        int row = 0;
        LogRow values;
    };
    std::optional<ChosenContact> chosenContact;

    TwipForm& layout() { return layout_; }
    // The six per-band country lists, List1 (160 m) to List6 (10 m).
    std::array<QListWidget*, 6> bandLists() const { return {List1, List2, List3, List4, List5, List6}; }
    // The six per-band score labels, lbl160 to lbl10.
    std::array<ClickLabel*, 6> bandLabels() const { return {lbl160, lbl80, lbl40, lbl20, lbl15, lbl10}; }
    std::array<QAction*, 6> bandItems() const { return {mnu160, mnu80, mnu40, mnu20, mnu15, mnu10}; }

    // The last rig frequency in MHz, written on every rig reply, read and cleared by spotting on entry.
    float RigFrequency = 0;

    // Entry line.
    QLineEdit *txtCall, *txtRSTR, *txtSec, *txtRSTS, *txtCntry;
    QLabel *lblCallCaption, *lblRstrCaption, *lblSecCaption, *lblRstsCaption, *lblCntryCaption;
    QLabel* Label3;  // "New": the country is not yet a multiplier on this band
    QLabel *lblBearingCaption, *lblDistanceCaption, *lblContinentCaption;
    QLabel *Label18, *Label19, *Label22;  // bearing, distance, continent
    QPushButton* cmdClear;
    QLabel* lblDialog;
    QLabel* lblPossDup;
    QPushButton* cmdDup;
    QLabel* lblDupe;
    // Post-contest entry.
    QLabel *lblPostConTime, *lblPostConDate;
    QLineEdit *txtPostConTime, *txtPostConDate;

    // Contact list.
    QTreeWidget* ListView1;
    QPushButton *cmdList, *Command2, *cmdEdit, *cmdDelete;
    // Spot list and band map, hidden until spotting shows them.
    QTreeWidget* txtDX;
    QLabel* lblDX;

    // Station, band, mode, clocks and operating time.
    QLabel *Label2, *Label4;  // own call, own state or province
    QLabel *lblModeCaption, *Label30;
    QLabel* lblBandCaption;
    ClickLabel* Label21;  // the current band; a click steps to the next
    QLabel *lblUtcCaption, *lblutctime, *lblCurTime, *Label16;
    QLabel *lblTimeOnCaption, *lblttrack;
    QPushButton* cmdLogOn;

    // Score and rates.
    QLabel* lblScoreCaption;
    QLabel *lblTotConCaption, *lblTotCon, *lblsectogoCaption, *lblsectogo;
    QLabel *lblTotSecCaption, *lblTotSec, *lblTotScoreCaption, *lblTotScore;
    QLabel *lblAQSO60Caption, *lblAQSO60, *lblAQSO20Caption, *lblAQSO20;
    ClickLabel *lbl160, *lbl80, *lbl40, *lbl20, *lbl15, *lbl10;
    QListWidget *List1, *List2, *List3, *List4, *List5, *List6;
    QLabel* Label10;  // "#Contacts / #Countries", between the two rows of band lists

    QTimer Timer1;  // rates, 60 s
    QTimer Timer2;  // clocks, 1 s
    QTimer Timer3;  // shared-log refresh

    // Menus.
    QMenu *mnuFile, *mnuOptions, *mnuTransmit, *mnuAppearance, *mnuDXSpottingMain, *mnuBand;
    QAction *mnuNew, *mnuOpen, *mnuprintrec, *mnuArchive, *mnuWriteSumm, *mnuHestanLogExport, *mnuADIF;
    QAction *mnuCombine, *mnuCopyListtoClipboard, *mnuExit;
    QAction *mnuCWSetup, *mnuPhoneSetup, *mnuFormSize, *mnuTaskbar, *mnuRefresh, *mnuRigInterface;
    QAction *mnuDXSpotting, *mnuViewSpectrumMap, *mnuSpotDXOnEntry, *mnuBlind, *mnuPostContest;
    QAction* mnuSetup;
    QAction *mnu160, *mnu80, *mnu40, *mnu20, *mnu15, *mnu10, *mnuPrivileges;
    QAction *mnuGraph, *mnuHelp;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    // Each part connects the events of its own controls.
    void wireEntryLine();
    void wireBandSelection();
    void wireContactList();
    void wireRefresh();
    void wireClocks();
    void wireKeysAndMenus();
    void wireReports();
    void LoadCWSettings();
    void loadVoiceKeyerSettings();

    // Entry line: dupcheck telling whether the table could be read, and spotting a stored contact.
    Status checkDuplicate();
    void SpotOnEntry();
    // Entry-line input that waits while a duplicate's message stays in view; the timer ends the hold.
    HeldInput heldInput_;
    QTimer dupeHoldTimer_;
    PossibleDupes possibleDupes_;
    float lastAutoSpotFrequency_ = 0;  // MHz of the previous automatic spot

    App& app_;
    TwipForm layout_;
    bool closedDown_ = false;
    // A key-down with Ctrl alone held: the character that key types is dropped.
    quint8 SkipNextKeyPress = 0;
};
