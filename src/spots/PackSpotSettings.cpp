/*
 * Keeps the spot source and TNC settings in a text file and translates enum values to and from
 * their stored texts. Reader and writer handle the same fourteen items in the same order, with
 * nothing in the file naming them, so a change to one must be made in the other. The lookup tables
 * serve both directions, which keeps written texts readable.
 */
#include "spots/PackSpotSettings.h"

#include <array>
#include <utility>

#include "platform/PlainChars.h"
#include "platform/SequentialFile.h"
#include "platform/TextFiles.h"

namespace {

// These texts are the file format as well as the source names: after a rewording, files holding
// the old text would read as NotChosen.
const std::array<std::pair<SpotSource, const char*>, 4> kSourceTexts = {{
    {SpotSource::None, "None"},
    {SpotSource::Tnc, "TNC"},
    {SpotSource::Telnet, "Telnet"},
    {SpotSource::Agw, "AGW Packet Engine"},
}};

const std::array<std::pair<TncPower, char16_t>, 3> kPowerCodes = {{
    {TncPower::None, u'N'},
    {TncPower::Rts, u'R'},
    {TncPower::Dtr, u'D'},
}};

// NotSet has no entry and is written as an empty text, which powerOf turns back into NotSet.
QString powerCode(TncPower power) {
    for (const auto& [value, code] : kPowerCodes)
        if (value == power) return QString(QChar(code));
    return QString();
}

TncPower powerOf(const QString& text) {
    for (const auto& [value, code] : kPowerCodes)
        if (text.compare(QString(QChar(code)), Qt::CaseInsensitive) == 0) return value;
    return TncPower::NotSet;
}

}  // namespace

QString spotSourceText(SpotSource source) {
    for (const auto& [value, text] : kSourceTexts)
        if (value == source) return QString::fromLatin1(text);
    return QString();
}

SpotSource spotSourceOf(const QString& text) {
    for (const auto& [value, name] : kSourceTexts)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return value;
    return SpotSource::NotChosen;
}

bool opensLink(SpotSource source) {
    return source == SpotSource::Tnc || source == SpotSource::Telnet || source == SpotSource::Agw;
}

QString PackSpotSettings::TNCSettings() const {
    // Only the baud text is trimmed, so "9600  " still gives "9600,N,8,1".
    return withoutTrailingSpaces(TNCBaud) + u',' + TNCParity + u',' + TNCDataBits + u',' + TNCStopBits;
}

void PackSpotSettings::selectTncDefaults() {
    TNCBaud = QStringLiteral("9600");
    TNCParity = QStringLiteral("N");
    TNCDataBits = QStringLiteral("8");
    TNCStopBits = QStringLiteral("1");
    TNCHandshaking = TncHandshaking::Rts;
    tncCommandHex = QStringLiteral("03");
}

PackSpotRead readPackSpotSettings(const QString& path, PackSpotSettings& s) {
    try {
        SequentialReader in = SequentialReader::fromFile(path);
        // Each item goes straight into the caller's settings, so when a later one throws, the
        // earlier ones have already been replaced.
        s.TNCBaud = in.text();
        s.TNCParity = in.text();
        s.TNCDataBits = in.text();
        s.TNCStopBits = in.text();
        s.TNCCommPort = in.byte();
        s.TNCPower = powerOf(in.text());
        s.source = spotSourceOf(in.text());
        s.convertToHex = in.integer() != 0;
        s.TNCHandshaking = TncHandshaking(in.byte());
        s.listDxOnly = in.integer() != 0;
        // Stored in boolean form, unlike convertToHex and listDxOnly, which are numbers with any
        // nonzero value meaning true; the writer keeps the same distinction.
        s.showSpotList = in.boolean();
        s.tncCommandHex = in.text();
        s.telnetPort = in.text();
        s.telnetHost = in.text();
    } catch (const SequentialError& e) {
        return {Status::failed(QString::fromStdString(e.what()))};
    }
    // Checked only after the last item, so portOutOfRange tells the caller that all fourteen
    // values were read. Port 10 passes, 11 fails.
    if (s.TNCCommPort > PackSpotSettings::kMaxCommPort)
        return {Status::failed(QStringLiteral("Invalid port.")), true};
    return {Status::ok()};
}

Status writePackSpotSettings(const QString& path, const PackSpotSettings& s) {
    SequentialWriter out;
    out.textLine(s.TNCBaud)
        .textLine(s.TNCParity)
        .textLine(s.TNCDataBits)
        .textLine(s.TNCStopBits)
        .numberLine(s.TNCCommPort)
        .textLine(powerCode(s.TNCPower))
        .textLine(spotSourceText(s.source))
        .numberLine(s.convertToHex ? 1 : 0)
        .numberLine(quint8(s.TNCHandshaking))
        .numberLine(s.listDxOnly ? 1 : 0)
        .booleanLine(s.showSpotList)
        .textLine(s.tncCommandHex)
        .textLine(s.telnetPort)
        .textLine(s.telnetHost);
    // The whole text is built in memory first and handed over in one write.
    return TextFiles::writeBytes(path, out.bytes());
}
