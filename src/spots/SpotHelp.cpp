/*
 * Builds the help text and the send-box caption that go with a spot source. The paragraphs are
 * constant strings; spotHelpText picks those that fit the source, collects pointers to them in
 * reading order and then joins them into one text. The download address is not part of any
 * paragraph: it is put in during the joining, which recognises its paragraph by pointer.
 * sendBoxCaption is independent of this and chooses one caption, or none. Neither function keeps
 * any state.
 */
#include "spots/SpotHelp.h"

#include <vector>

namespace {

// The four general paragraphs go out only for SpotSource::None, where the user is still choosing
// and gets the help for every kind of link.
const char kGeneral1[] =
    "Use this form to configure your DX spotting options.  After you make your selections, a list or band "
    "map will display on the main form (as selected here) to keep you updated on the latest packet spots.";
const char kGeneral2[] =
    "The list will show the last 2-3 posts on the main form depending on your screen size.  The band map "
    "will display the prefixes posted for your current band.  To see the whole call and frequency, move your "
    "mouse over the prefix and observe either the tool tip or the Possible Duplicates box.";
const char kGeneral3[] =
    "The program keeps the last 50 DX posts regardless of band in memory. Your band map will cycle through "
    "these posts as they are received.  Posts received within the last 10 minutes will be yellow; posts "
    "10-30 minutes old will be white and posts 30-60 minutes old will be gray.";
const char kGeneral4[] =
    "If you are using the program's rig control features, you can right click any spot displayed on the main "
    "form's band map or HF spectrum map to tune your rig to the spot frequency. Right clicking will not "
    "change "
    "frequency when displaying the DX spots in list mode.";
// Shown for Telnet and, as part of the complete help, for None.
const char kTelnet[] =
    "If you have an Internet connection (either telephone line or high speed), the Telnet option is very "
    "easy "
    "to implement.  Just connect to the Internet by your regular ISP and click Open on this form.  Type your "
    "call sign when prompted and press enter.";
// Both packet paragraphs are about a TNC; the AGW help leaves them out and uses kAgw instead.
const char kPacket1[] =
    "To use a Packet TNC, you will have to check your modem documentation for the proper serial port "
    "settings.  Use either Crtl C or the Esc key to send the Hex character to put your TNC in command mode "
    "(you do not have to press enter to send the Hex character).  Otherwise, just type and press enter to "
    "send text.";
const char kPacket2[] =
    "One nice feature with the packet option is that you don't actually have to connect to another packet "
    "station.  Just click the DX Only check box so that only packets identified as DX will be displayed.  As "
    "long as DX posts are being transmitted the software will check recent posts to eliminate duplicate "
    "posts.  Even if you are connected, it is a good idea to check this box to eliminate miscellaneous "
    "comments, etc.";
// Kept as an array because the paragraphs always go out as one block. The position of the second
// one matters: spotHelpText puts the download address after kAgw[1], so a paragraph inserted ahead
// of it means changing that index too.
const char* const kAgw[] = {
    "This program will also interface with the AGW Packet Engine.  The AGW Packet engine will interface with "
    "your existing sound card (or TNC including Baypac) to send and receive Packet.  To use the AGW Packet "
    "Engine:",
    "- Download the freely available software from ",  // the address follows
    "The file to download is AGWPE.zip.  Instructions for use are on this website as well.",
    "- Run the Packet Engine software and configure it as described on the AGW Packet Engine website for "
    "your "
    "sound card or TNC.",
    "- Click Open from this program.",
    "To send a connect request using the AGW packet engine, type in the format of",
    ":C Ravlin     or to disconnect :D",
    "and press enter (you can also use the Esc key to add a colon).",
};
// Both closing paragraphs end the help of every source except NotChosen, which has no help.
const char kClosing1[] =
    "When you have configured your DX spotting options, click Open to initiate the communication.  Then "
    "click "
    "Done to return to the main form.";
const char kClosing2[] =
    "If the list is being displayed on the main form, you can click on it to quickly return to this form.  "
    "To "
    "return the main form to the original display, select None from the spotting options.";
// Follows the closing paragraphs for None, TNC and AGW; the Telnet help goes without it, as no TNC
// is involved there.
const char kNote[] =
    "This code was developed and tested with a Kantronics KPC3+ TNC.  I look forward to hearing about your "
    "experiences with different hardware.";

}  // namespace

QString spotHelpText(SpotSource source) {
    // Holds pointers only. The strings have static storage, so the pointers stay valid, and they
    // keep the identity that the address test below relies on.
    std::vector<const char*> paragraphs;
    const auto add = [&paragraphs](std::initializer_list<const char*> more) {
        paragraphs.insert(paragraphs.end(), more);
    };
    const auto addAgw = [&paragraphs] {
        paragraphs.insert(paragraphs.end(), std::begin(kAgw), std::end(kAgw));
    };
    // There is no default case: a source added to the enum without a case here would leave the
    // list empty and so give an empty text.
    switch (source) {
        case SpotSource::NotChosen:
            return QString();
        case SpotSource::None:
            // The longest help: seven paragraphs, the eight of kAgw and three closing ones, 18 in
            // all. TNC gets 5, Telnet 3 and AGW 11.
            add({kGeneral1, kGeneral2, kGeneral3, kGeneral4, kTelnet, kPacket1, kPacket2});
            addAgw();
            add({kClosing1, kClosing2, kNote});
            break;
        case SpotSource::Tnc:
            add({kPacket1, kPacket2, kClosing1, kClosing2, kNote});
            break;
        case SpotSource::Telnet:
            add({kTelnet, kClosing1, kClosing2});
            break;
        case SpotSource::Agw:
            addAgw();
            add({kClosing1, kClosing2, kNote});
            break;
    }
    QString text;
    for (const char* paragraph : paragraphs) {
        text += QLatin1String(paragraph);
        // Compares addresses, not text. It works because the list holds the very pointers stored
        // in kAgw; copying the paragraphs into strings first would break it.
        if (paragraph == kAgw[1]) text += QLatin1String(kAgwEngineDownloadAddress);
        // Two line ends make the empty line between paragraphs. The last paragraph gets them too,
        // so text appended later starts on a fresh line.
        text += QStringLiteral("\r\n\r\n");
    }
    return text;
}

// The default case covers both None and NotChosen. It returns nullopt rather than an empty string,
// so the caller can tell "leave the caption alone" from "clear it".
std::optional<QString> sendBoxCaption(SpotSource source) {
    switch (source) {
        case SpotSource::Tnc:
            return QStringLiteral("Send text  (Ctrl C or Esc for TNC Command mode):");
        case SpotSource::Agw:
            return QStringLiteral("Send text (use : to send cmds such as :C Ravlin or :D)");
        case SpotSource::Telnet:
            return QStringLiteral("Type text to send and press enter:");
        default:
            return std::nullopt;
    }
}
