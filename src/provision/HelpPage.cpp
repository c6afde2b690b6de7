/*
 * Holds the operator's help page as one raw string and hands it out as a list of lines without
 * their line ends. When the work folder is provisioned, that list is written to the help file if
 * no file of that name is there yet. A file already present is left alone, so a changed text
 * reaches only folders that still lack it. The text repeats some facts of the program by hand,
 * such as the name ADIFCnt.txt and the refresh interval of 60000 ms, so a change to those in the
 * code has to be carried over here.
 */
#include "provision/HelpPage.h"

namespace {

// Kept to plain ASCII: the page is stored as Latin-1 and shown as it stands.
constexpr char kText[] = R"(TARNEL NETWORK LOG - OPERATOR'S HELP
ARRL International DX Contest, for stations in the USA and Canada

STATION SETUP
The station dialog ("Amateur Station I.D.") opens at every start and from
the Setup menu. Fill in:
- your call sign and your state or province (two letters: MD, SK ...);
- "Hours added for UTC": 5 for EST, 4 for EDT, 8 for PST. At start-up
  the program compares this with the computer's clock and offers the
  corrected value;
- your country: type its first letters and the name is completed from
  the country table, which also fills continent, longitude (degrees,
  positive west) and latitude;
- the transmitter number: every computer of the station needs its own;
- the contest mode, Phone or CW;
- the path to the log file (TarnelLog.MDB in the program's folder when
  left empty). Browse picks it from a file dialog.
Done opens the log. When the file cannot be opened the dialog stays open
so you can correct the path, and shows Help and Cancel; Cancel ends the
program.

THE ENTRY LINE
  Call   RST Rcvd   Power   RST Sent   Country
- Space moves to the next field. In the Country field it does so only
  with the cursor at the start, since country names contain blanks.
- Enter logs the contact, from any field of the line.
- Esc (or Alt+C, the Clear button) empties the line. While CW is being
  sent, Esc stops the sending instead.
- Letters are upper-cased; quote marks are dropped.
- The report fields take digits only: three in CW, two in phone.
- A digit typed right after a complete call goes to RST Rcvd; a letter
  typed into RST Rcvd goes to Power, and one typed into RST Sent starts
  the Country field, so you rarely need Space at all.
- As the call is typed the country, continent, beam heading and distance
  are shown from the call's prefix. "New" marks a country that is not
  yet a multiplier on the current band.
- Every field must be filled before a contact is logged; the status line
  names the one that is missing.

DUPES
A call is a dupe when it has already been logged on the current band,
in either mode, by any station of the network. The check runs when you
leave the call field and again on Enter: a dupe is not logged, the line
is cleared and the status line turns red. The same station may be
worked once on each band.
The "Possible Duplicates" line lists, as you type, the calls logged on
the current band that begin with what you typed. Its button switches
the list on and off (off helps on slow computers).

TIME ON / TIME OFF
The Log "Time On" button starts counting your operating time and
Log "Time Off" stops it and saves the total, which is kept from one run
to the next. Logging a contact while logged off logs you on. A new log
starts the total again from zero.

BANDS AND SCORE
The bands are 160, 80, 40, 20, 15 and 10 metres. Change the band from
the Band menu, by clicking the band label (it steps to the next band)
or by clicking a band's score label. With rig control on, the band
follows the rig. The band is saved at once.
Each contact with a country other than the USA and Canada counts 3
points; each country worked on each band is a multiplier; the score is
the points times the multipliers.

SEVERAL COMPUTERS ON ONE LOG
All computers of the station must use the SAME log file: put it in a
folder that every computer can reach and enter that path in each
station dialog. Give every computer its own transmitter number.
Each computer checks the log for contacts made by the others at the
refresh interval (Options, Refresh Rate: 6000 to 60000 ms; use 60000 on
slower computers). New contacts appear when your call field is empty,
never while you are typing a call. The dupe check always reads the
shared log itself, so a contact logged a moment ago at another
computer is a dupe at once.

TEXT BACKUP
Every sixteenth refresh (every 16 minutes at 60000 ms) the whole log is
written to BckUpLog.Dat in the program's folder, one contact a line.
File, Combine or Restore from Backup reads it back into a log; File,
Archive Current Log keeps a dated copy of the log file.

AFTER THE CONTEST
- File, Write Cabrillo File: fill in the summary sheet (section,
  category, power, operators, name and address, soapbox) and the
  program writes the Cabrillo log, named after your call (for example
  W1AW.log), in the Tarnel Network folder of your documents.
- File, Export ADIF: enter the power and a comment (both optional) and
  choose the file ("International DX.adi" by default). Each contact
  gets its DXCC entity number from ADIFCnt.txt.
- Options, Post Contest Mode adds date and time fields for contacts
  kept on paper.
- Graph shows the QSO rate over the whole log.

KEYS AT A GLANCE
Space      next field              Enter    log the contact
Esc        clear the line / stop sending
F1-F11     CW messages (CW)        F1-F9    voice messages (phone)
F12        keyboard CW on/off      Up/Down  CW speed
Ctrl+C     CW keyer                Ctrl+P   voice keyer
Ctrl+R     rig interface           Ctrl+G   change frequency and mode
Ctrl+D     DX spotting             Ctrl+B   spectrum map
Ctrl+F     band privileges         Ctrl+W   CW strings
)";

}  // namespace

// Builds a new list from the constant text on each call, so a caller may change its copy freely.
// Blank lines between the sections stay in the list as empty strings, and leading blanks are kept,
// which the indented paragraphs and the key table at the end rely on for their layout. The text
// starts right behind the opening parenthesis of the raw string, so the first entry is the title
// and not an empty line. Inside the text a closing parenthesis must not be followed directly by a
// double quote, as that would end the string.
QStringList helpPageLines() {
    // Latin-1 turns each byte into one character, so a letter beyond ASCII saved as UTF-8 in this
    // source would come out as two or more wrong ones. The split keeps empty pieces: "a\n\nb\n"
    // gives "a", "", "b" and a last "".
    QStringList lines = QString::fromLatin1(kText).split(u'\n');
    // The last entry is dropped without a look at it, so the closing delimiter must stay on a line
    // of its own. Moved up behind the last row of the key table, it would cost the page that row.
    // The list has at least one entry even for an empty text, so there is something to remove.
    lines.removeLast();  // the text ends with a line end, not with an empty line
    return lines;
}
