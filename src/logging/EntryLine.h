#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "logging/DupeScan.h"
#include "logging/HeldInput.h"
#include "platform/Status.h"

class App;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TwipForm;
struct CountryRow;
enum class EntryField : quint8;

// The main window's entry line: the five fields of a contact and, after the contest, its own date and
// time; the country looked up from the call with heading and distance; the duplicate checks; logging the
// contact (Mains); and the two status lines through which the program talks to the operator while logging.
class EntryLine : public QObject {
    Q_OBJECT
public:
    EntryLine(App& app, QWidget* client, TwipForm& layout);

    // Logs the contact the line holds, as Enter in any field does.
    void Mains();
    // Checks the call against the shared table on the current band.
    void dupcheck();
    // Checks that every field is filled; the status line names the last one missing.
    void frmcmp();
    // Key filters: a..z as capitals; only digits and Backspace.
    void Capital(int& KeyAscii);
    void number(int& KeyAscii);
    // Shows heading and distance from the station to a position.
    void HDCalc(float& cntlat, float& cntlong);

    // Empties the fields and both status lines and puts the focus into the call field (the Clear button,
    // Esc).
    void clear();
    // The call field, which other parts read and give the focus.
    QString call() const;
    void focusCall();
    // Puts a call from elsewhere into the call field as far as its keys would let it be typed
    // (typedCall); the field's change handling runs as for typed text.
    void setCall(const QString& call);
    // Shows the "New" mark while the country is not yet a multiplier on the current band.
    void markNewMultiplier();
    // The current band changed: the mark of a call being typed follows it.
    void bandChanged();
    // The longest report each report field takes: 3 in CW ("599"), 2 in phone ("59").
    void setReportLength(int length);
    // Ends the hold after a duplicate once its three seconds are over (its timer runs this), else waits for
    // them; keys typed meanwhile are handled then.
    void endDupeHoldWhenOver();
    // Empties heading, distance and continent.
    void clearBearing();
    // Post-contest entry: the date and time fields shown or hidden.
    void togglePostContestEntry();

    // The status line: its text, and its background as a Windows colour value.
    void showStatus(const QString& text);
    void setStatusColor(quint32 color);
    // A contact not logged or a check not made: the text on red with a beep, so it cannot pass unnoticed.
    void showAlarm(const QString& text);
    // The second status line: its text on a background given as a Windows colour value.
    void showSecondStatus(const QString& text, quint32 color);
    // Its text alone, on the background it has.
    void showSecondStatus(const QString& text);

    QLineEdit *callSign, *reportReceived, *power, *reportSent, *country;
    QLabel *callCaption, *reportReceivedCaption, *powerCaption, *reportSentCaption, *countryCaption;
    QLabel* newMultiplierMark;
    QLabel *bearingCaption, *bearing, *distanceCaption, *distance, *continentCaption, *continent;
    QPushButton* clearButton;
    QLabel* statusLine;
    QLabel* possibleDupesCaption;
    QPushButton* possibleDupesButton;  // switches the as-you-type list on and off
    QLabel* secondStatusLine;          // the possible duplicates as the call is typed
    QLabel *postContestTimeCaption, *postContestDateCaption;
    QLineEdit *postContestTime, *postContestDate;
    QAction* postContestAction;

Q_SIGNALS:
    // A word for the voice prompts to speak ("Call", "Dupe").
    void promptRequested(const QString& word);
    // The word just asked for is heard to its end before another prompt starts.
    void promptHeardOut();
    // Logging a contact found the operator not logged on.
    void logOnNeeded();
    // A contact of this station entered the log; one with a country new on its band comes first.
    void multiplierCounted(int band);
    void contactStored();
    // Enter has been handled: the list, the score and the rates show the log as it now is.
    void entryHandled();
    // The call field got the focus, empty between two contacts or not.
    void callFieldEntered(bool empty);

private:
    void createControls(QWidget* client);
    void connectControls();

    // The fields' own key handling, after the window's key preview; keys typed while a duplicate is held
    // wait for the hold to end.
    void connectKeys();
    void keyPressOf(QLineEdit* field, int& KeyAscii);
    void callKeyPress(int& KeyAscii);
    void fitSecondStatusFont();
    // The reports and the power: Space moves on, a letter in a report starts the next field.
    struct KeyRule;
    static const KeyRule kReportRules[3];
    void reportKeyPress(const KeyRule& rule, int& KeyAscii);
    void countryKeyPress(int& KeyAscii);
    void postContestKeyPress(QLineEdit* field, int lowest, int highest, int& KeyAscii);
    // Keeps a key for the end of the hold after a duplicate: `handle` runs on it then, and the field
    // takes what it leaves.
    void holdKey(QLineEdit* field, int& KeyAscii, std::function<void(int&)> handle);
    // Runs the key handler of `field` on a key carried to it from another field.
    void carryKey(QLineEdit* field, EntryField target, int& KeyAscii);

    void callChanged();
    void callEntered();
    void callLeft();
    void postContestDateEntered();
    void speakWhenGuiding(const char* word);
    bool acceptPostContestFields();
    void showCountry(const CountryRow& row);

    void lookUpCountry();
    Status checkDuplicate();
    // The calls logged on this band that begin with what is typed, in the second status line.
    void listPossibleDupes(int& KeyAscii);
    void togglePossibleDupes();

    App& app_;
    TwipForm& layout_;
    // Entry-line input that waits while a duplicate's message stays in view; the timer ends the hold.
    HeldInput heldInput_;
    QTimer dupeHoldTimer_;
    PossibleDupes possibleDupes_;
};
