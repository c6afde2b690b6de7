/*
 * Plays a rig's end of the serial link in the protocol of the chosen model's family, around a
 * single frequency and a single mode. receive() collects bytes in pending_, cuts off each complete
 * command by the family's framing and hands it to that family's answer function, which reads or
 * changes the two values. The answers of one call are joined, passed through shape(), which
 * applies the chosen fault, and returned for the caller to send. An unfinished command waits for
 * the next call. Both directions go into traffic_ with their times.
 */
#include "support/RigSimulator.h"

#include <QRandomGenerator>
#include <array>

namespace {

using Clock = std::chrono::steady_clock;

// The most that may wait unfinished after a call of receive(); beyond it the buffer is emptied, so
// bytes that never form a command cannot pile up.
constexpr qsizetype kPendingLimit = 4096;
constexpr char kPreamble = char(0xFE);
constexpr char kEnd = char(0xFD);

// Each family's mode codes, in the order of kModes.
const std::array<QString, 8> kModes = {"LSB", "USB", "CW", "CWR", "AM", "FM", "RTTY", "PKT"};
constexpr std::array<int, 8> kKenwoodCodes = {1, 2, 3, 7, 5, 4, 6, 9};
constexpr std::array<int, 8> kIcomCodes = {0x00, 0x01, 0x03, 0x07, 0x02, 0x05, 0x04, 0x08};
constexpr std::array<int, 8> kFiveByteCodes = {0x00, 0x01, 0x02, 0x03, 0x04, 0x08, 0x0A, 0x0C};
// The set-mode codes of the status rigs, and the mode nibble of their records.
constexpr std::array<int, 8> kStatusSetCodes = {0x00, 0x01, 0x02, 0x03, 0x04, 0x06, 0x08, 0x0A};
// This table and the next two only serve to write status records, never to decode them, so modes
// may share a code, as CW and CWR share 2 here.
constexpr std::array<int, 8> kStatusRecordCodes = {0, 1, 2, 2, 3, 4, 5, 6};
constexpr std::array<int, 8> k920RecordCodes = {0, 2, 1, 1, 3, 4, 5, 6};
constexpr std::array<int, 8> k757Codes = {0, 1, 2, 3, 4, 5, 2, 2};
// Characters, not numbers, and some are shared: setting '3' gives CW and '1' gives USB, since
// modeOfCode() takes the first match.
constexpr std::array<int, 8> kFrontPanelCodes = {'2', '1', '3', '3', '0', '4', '1', '1'};
// USB and PKT share 0, which decodes as USB.
constexpr std::array<int, 8> kOrionCodes = {1, 0, 2, 3, 4, 5, 6, 0};

int indexOf(const QString& mode) {
    for (size_t i = 0; i < kModes.size(); ++i)
        if (kModes[i] == mode) return int(i);
    // A mode name not in kModes counts as CW, position 2, which keeps codeOf() inside its table.
    return 2;
}
template <size_t N>
int codeOf(const std::array<int, N>& codes, const QString& mode) {
    return codes[indexOf(mode)];
}
template <size_t N>
QString modeOfCode(const std::array<int, N>& codes, int code, const QString& otherwise) {
    // The callers pass the current mode as `otherwise`, so an unknown code leaves the mode
    // unchanged.
    for (size_t i = 0; i < N; ++i)
        if (codes[i] == code) return kModes[i];
    return otherwise;
}

// Packs two decimal digits into each byte, taking pairs from the low end of the value. 14025000 in
// five bytes, least first, gives 00 50 02 14 00. Digits that do not fit are dropped without
// notice.
QByteArray bcd(qint64 value, int bytes, bool leastFirst) {
    QByteArray out(bytes, '\0');
    for (int i = 0; i < bytes; ++i) {
        const int pair = int(value % 100);
        value /= 100;
        out[leastFirst ? i : bytes - 1 - i] = char((pair / 10) << 4 | (pair % 10));
    }
    return out;
}
// The reverse of bcd(), read from the most significant byte whichever end that is. Nibbles above 9
// are not rejected but counted at their value.
qint64 fromBcd(QByteArrayView bytes, bool leastFirst) {
    qint64 value = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Unsigned, because a plain char of 0x80 or more may be negative and would spoil the
        // shift.
        const auto b = static_cast<unsigned char>(bytes[leastFirst ? bytes.size() - 1 - i : i]);
        value = value * 100 + (b >> 4) * 10 + (b & 0x0F);
    }
    return value;
}
// Fills from the last byte backwards and drops what does not fit: 1402500 in three bytes is 15 66
// 84.
QByteArray bigEndian(quint32 value, int bytes) {
    QByteArray out(bytes, '\0');
    for (int i = bytes - 1; i >= 0; --i, value >>= 8) out[i] = char(value & 0xFF);
    return out;
}

}  // namespace

RigSimulator::RigSimulator(RigModel model) : model_(model), family_(rigTypeRow(model).family) {
    if (model == RigModel::TenTecOmniVI) civAddress = 0x04;
}

// Joins the bytes in order of arrival, whatever pieces they came in, and leaves out the rig's
// answers.
QByteArray RigSimulator::received() const {
    QByteArray all;
    for (const Traffic& t : traffic_)
        if (!t.fromRig) all += t.bytes;
    return all;
}

std::vector<QByteArray> RigSimulator::receive(QByteArrayView bytes) {
    // Recorded as it came, before any framing, so noise and unfinished commands show up in
    // received() too.
    traffic_.push_back({Clock::now(), false, bytes.toByteArray()});
    pending_ += bytes;
    QByteArray answer;
    // Each round removes one command or some noise from the front of pending_. A `break` that
    // leaves `used` at zero means that more bytes are needed, and ends the loop.
    for (;;) {
        qsizetype used = 0;
        switch (family_) {
            case RigFamily::KenwoodText:
            case RigFamily::YaesuText: {
                const qsizetype end = pending_.indexOf(';');
                if (end < 0) break;
                used = end + 1;
                answer += answerText(pending_.left(end));
                break;
            }
            case RigFamily::IcomCiv: {
                const qsizetype start = pending_.indexOf(QByteArray(2, kPreamble));
                if (start < 0) {
                    // Without a preamble the bytes are noise, but a last FE is kept: it may be the
                    // first half of a preamble whose second half is still to come.
                    used = pending_.endsWith(kPreamble) ? pending_.size() - 1 : pending_.size();
                    break;
                }
                const qsizetype end = pending_.indexOf(kEnd, start);
                if (end < 0) {
                    // Drops the noise before an unfinished frame. The next round finds the frame
                    // at position 0, so `used` is zero and the loop stops.
                    used = start;
                    break;
                }
                used = end + 1;
                const QByteArrayView frame = QByteArrayView(pending_).sliced(start, end + 1 - start);
                // The echo comes before the answer and repeats every complete frame, even one for
                // another address, which answerCiv() ignores.
                if (civEcho) answer += frame.toByteArray();
                answer += answerCiv(frame);
                break;
            }
            case RigFamily::YaesuFiveByte:
            case RigFamily::YaesuStatus:
                // These commands have no end mark: every five bytes are one command, so a lost or
                // extra byte shifts all that follow.
                if (pending_.size() < 5) break;
                used = 5;
                answer += answerYaesu(QByteArrayView(pending_).first(5));
                break;
            case RigFamily::TenTecFrontPanel: {
                // "*A" and "*M" carry binary bytes that may look like CR: their length decides, and some
                // controllers send them without the closing CR.
                qsizetype length = -1;
                qsizetype commandLength = -1;
                if (pending_.startsWith("*A"))
                    commandLength = 6;
                else if (pending_.startsWith("*M"))
                    commandLength = 4;
                if (commandLength > 0) {
                    if (pending_.size() < commandLength) break;
                    // Takes a closing CR along if it is already there. One that arrives later is
                    // cut off as an empty command, which answerTenTec() leaves unanswered.
                    length = pending_.size() > commandLength && pending_[commandLength] == '\r'
                                 ? commandLength + 1
                                 : commandLength;
                } else if (const qsizetype cr = pending_.indexOf('\r'); cr >= 0) {
                    length = cr + 1;
                    commandLength = cr;
                }
                if (length < 0) break;
                used = length;
                answer += answerTenTec(pending_.left(commandLength));
                break;
            }
            case RigFamily::TenTecOrion: {
                const qsizetype cr = pending_.indexOf('\r');
                if (cr < 0) break;
                used = cr + 1;
                answer += answerOrion(pending_.left(cr));
                break;
            }
            default:
                // Other families have no answers here; their bytes are recorded and dropped.
                used = pending_.size();
                break;
        }
        if (used == 0) break;
        pending_.remove(0, used);
    }
    if (pending_.size() > kPendingLimit) pending_.clear();
    // The fault applies to the joined answer of the whole call, not to each command's. What is
    // recorded as sent is the damaged form.
    std::vector<QByteArray> parts = shape(answer);
    for (const QByteArray& part : parts) traffic_.push_back({Clock::now(), true, part});
    return parts;
}

std::vector<QByteArray> RigSimulator::shape(QByteArray answer) const {
    if (answer.isEmpty()) return {};
    switch (fault) {
        case Fault::None:
            return {answer};
        case Fault::Split:
            // For an odd length the second part is the longer: 75 bytes become 37 and 38. The
            // parts are separate entries for the caller to send one after the other.
            return {answer.left(answer.size() / 2), answer.mid(answer.size() / 2)};
        case Fault::Short:
            return {answer.left(answer.size() / 2)};
        case Fault::Trailing:
            // The length is given because the text starts with a zero byte, where a plain C string
            // would end.
            return {answer + QByteArray("\x00\xF7\x13", 3)};
        case Fault::Garbage: {
            QByteArray noise(answer.size(), '\0');
            for (char& c : noise) c = char(QRandomGenerator::global()->bounded(256));
            return {noise};
        }
    }
    return {answer};
}

QByteArray RigSimulator::answerText(const QByteArray& command) {
    const bool ftdx = family_ == RigFamily::YaesuText;
    const QByteArray word = command.left(2);
    const QByteArray rest = command.mid(2);
    const auto digitsOk = [](const QByteArray& d) {
        return !d.isEmpty() && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (word == "FA" || word == "FB") {
        if (rest.isEmpty()) {
            // Both VFO letters read and set the same frequency. 14025000 Hz goes out as "14025000"
            // on the YaesuText family and as "00014025000" on the other.
            const QByteArray hz = QByteArray::number(frequencyHz).rightJustified(ftdx ? 8 : 11, '0');
            return word + hz + ';';
        }
        if (digitsOk(rest)) frequencyHz = rest.toLongLong();
        return {};
    }
    if (word == "MD") {
        if (ftdx) {
            // "MD0" the main receiver, "MD1" the sub receiver, which this rig keeps in the same mode.
            if (rest.size() == 1) return "MD" + rest + QByteArray::number(codeOf(kKenwoodCodes, mode)) + ';';
            // Only the main receiver's form sets the mode: "MD03" selects CW, while "MD13" is
            // accepted without effect or answer.
            if (rest.size() == 2 && rest[0] == '0') mode = modeOfCode(kKenwoodCodes, rest[1] - '0', mode);
            return {};
        }
        if (rest.isEmpty()) return "MD" + QByteArray::number(codeOf(kKenwoodCodes, mode)) + ';';
        if (rest.size() == 1) mode = modeOfCode(kKenwoodCodes, rest[0] - '0', mode);
        return {};
    }
    if (word == "IF" && rest.isEmpty()) {
        // The line has a fixed length of 38 characters with the mode digit at index 29, so the
        // padding around it must keep its width.
        QByteArray line = "IF" + QByteArray::number(frequencyHz).rightJustified(11, '0');
        line += "     +0000000000";
        line += QByteArray::number(codeOf(kKenwoodCodes, mode));
        line += "0000000;";
        return line;
    }
    if (word == "ID" && rest.isEmpty())
        return ftdx ? "ID0101;" : (model_ == RigModel::Elecraft ? "ID017;" : "ID019;");
    if (word == "RV") return "RV" + rest + "05.67;";                   // firmware revision of a module
    if (word == "SH" && rest.size() == 1) return "SH" + rest + "10;";  // the FTdx9000's receive width
    if (rest.isEmpty()) {
        // Reads of settings the simulator keeps at their plain values.
        static const std::pair<const char*, const char*> plain[] = {
            {"AI", "AI0;"},    {"FR", "FR0;"}, {"FT", "FT0;"}, {"PS", "PS1;"},
            {"VS", "VS0;"},    {"K2", "K20;"}, {"K3", "K30;"}, {"OM", "OM ------------;"},
            {"BW", "BW0050;"}, {"RV", "RV;"},  {"TQ", "TQ0;"},
        };
        for (const auto& [name, value] : plain)
            if (word == name) return value;
        // A bare two-letter read that is not known gets the error answer, while an unknown command
        // with parameters is met with silence.
        return "?;";
    }
    return {};  // a setting the simulator does not keep
}

QByteArray RigSimulator::answerCiv(QByteArrayView frame) {
    // FE FE to from command data FD
    if (frame.size() < 6 || static_cast<unsigned char>(frame[2]) != civAddress) return {};
    const char controller = frame[3];
    const auto command = static_cast<unsigned char>(frame[4]);
    // The five bytes before the data and the FD after it make six, the least checked above; a
    // frame of just six bytes has no data.
    const QByteArrayView data = frame.sliced(5, frame.size() - 6);
    // The addresses change places: the answer goes to the controller that asked, from the rig.
    const QByteArray head = QByteArray(2, kPreamble) + controller + char(civAddress);
    // The length holds for reading and setting alike; four bytes reach up to 99999999 Hz.
    const int frequencyBytes = model_ == RigModel::Icom735 ? 4 : 5;
    const QByteArray ok = head + char(0xFB) + kEnd;
    const QByteArray notGood = head + char(0xFA) + kEnd;
    switch (command) {
        case 0x03:
            return head + char(0x03) + bcd(frequencyHz, frequencyBytes, true) + kEnd;
        case 0x04:
            // Except on the Icom735, one more byte, 01, follows the mode.
            return head + char(0x04) + char(codeOf(kIcomCodes, mode)) +
                   (model_ == RigModel::Icom735 ? QByteArray() : QByteArray(1, 0x01)) + kEnd;
        case 0x05:
            if (data.size() != frequencyBytes) return notGood;
            frequencyHz = fromBcd(data, true);
            return ok;
        case 0x06:
            // Only the first data byte counts. An unknown mode code is still acknowledged, though
            // the mode stays as it was.
            if (data.isEmpty()) return notGood;
            mode = modeOfCode(kIcomCodes, static_cast<unsigned char>(data[0]), mode);
            return ok;
        // Acknowledged without effect, as there is only one frequency and one mode to work on.
        case 0x07:
            return ok;
        default:
            return notGood;
    }
}

qsizetype RigSimulator::statusRecordLength(RigModel model) {
    switch (model) {
        case RigModel::Yaesu757GXII:
            return 75;
        case RigModel::Yaesu890:
            return 19;
        case RigModel::Yaesu920:
            return 28;  // VFO A and B, 14 bytes each
        case RigModel::Yaesu990:
        case RigModel::Yaesu1000D:
        case RigModel::Yaesu1000:
            return 16;  // the operating data; both VFOs, 32 bytes, answer "00 00 00 03 10"
        default:
            return 0;
    }
}

QByteArray RigSimulator::statusRecord() const {
    // Starts as zeros, and only the frequency and the mode are filled in. Each replace() below
    // swaps as many bytes as it puts in, so the record keeps its length.
    QByteArray record(statusRecordLength(model_), '\0');
    if (model_ == RigModel::Yaesu757GXII) {
        // Packed decimal in ten-hertz steps, least first: 14025000 Hz gives 00 25 40 01. The mode
        // takes the whole of byte 9.
        record.replace(5, 4, bcd(frequencyHz / 10, 4, true));
        record[9] = char(codeOf(k757Codes, mode));
        return record;
    }
    const qint64 tenHz = frequencyHz / 10;
    switch (model_) {
        case RigModel::Yaesu890:
            record.replace(2, 3, bigEndian(quint32(tenHz), 3));
            break;
        // For 14025000 Hz, 1402500 is hex 156684; shifted by one nibble it fills the four bytes as
        // 01 56 68 40.
        case RigModel::Yaesu1000:
            // Ten-hertz steps from the low nibble of byte 1 to the high nibble of byte 4.
            record.replace(1, 4, bigEndian(quint32(tenHz) << 4, 4));
            break;
        // This model counts in single hertz, hence four bytes and frequencyHz in place of tenHz.
        case RigModel::Yaesu920:
            record.replace(1, 4, bigEndian(quint32(frequencyHz), 4));
            break;
        default:
            record.replace(1, 3, bigEndian(quint32(tenHz), 3));
            break;
    }
    const auto& codes = model_ == RigModel::Yaesu920 ? k920RecordCodes : kStatusRecordCodes;
    // The mode goes into the low nibble only; the high nibble is kept.
    record[7] = char((record[7] & 0xF0) | codeOf(codes, mode));
    return record;
}

QByteArray RigSimulator::answerYaesu(QByteArrayView command) {
    // The operation code comes last, after four parameter bytes. The codes mean different things
    // in the two families, so each has a switch of its own.
    const auto op = static_cast<unsigned char>(command[4]);
    const QByteArrayView parameters = command.first(4);
    if (family_ == RigFamily::YaesuFiveByte) {
        switch (op) {
            case 0x03:
                // Ten-hertz steps with the most significant byte first, then the mode: 14025000 Hz
                // in CW answers 01 40 25 00 02.
                return bcd(frequencyHz / 10, 4, false) + char(codeOf(kFiveByteCodes, mode));
            case 0x01:
                frequencyHz = fromBcd(parameters, false) * 10;
                return {};
            case 0x07:
                mode = modeOfCode(kFiveByteCodes, static_cast<unsigned char>(command[0]), mode);
                return {};
            case 0xBB:  // a settings memory read
                return QByteArray(2, '\0');
            case 0x81:  // VFO A/B toggle: acknowledged
            case 0xE7:  // receive status
            case 0xF7:  // transmit status
                return QByteArray(1, '\0');
            default:
                return {};
        }
    }
    switch (op) {
        case 0x10: {
            const QByteArray record = statusRecord();
            // With 03 as the last parameter the answer is the same record twice, since both VFOs
            // share one frequency and mode.
            return static_cast<unsigned char>(command[3]) == 0x03 ? record + record : record;
        }
        case 0x0A:
            // Here the least significant byte comes first, the reverse of the five-byte family's
            // order.
            frequencyHz = fromBcd(parameters, true) * 10;
            return {};
        case 0x0C:
            mode = modeOfCode(kStatusSetCodes, static_cast<unsigned char>(command[3]), mode);
            return {};
        case 0xFA:  // status flags
            return QByteArray(model_ == RigModel::Yaesu920 ? 8 : 5, '\0');
        default:
            return {};
    }
}

QByteArray RigSimulator::answerTenTec(const QByteArray& command) {
    // The four bytes are binary hertz: 14025000 answers 'A' 00 D6 01 28 and CR. Any of them may
    // equal CR, so a reader has to go by length.
    if (command == "?A") return 'A' + bigEndian(quint32(frequencyHz), 4) + '\r';
    if (command == "?B") return 'B' + bigEndian(quint32(frequencyHz), 4) + '\r';
    if (command == "?M") {
        const char code = char(codeOf(kFrontPanelCodes, mode));
        // One code goes out twice, as both places show the one mode; of a "*M" command only the
        // first code is used.
        return QByteArray("M") + code + code + '\r';
    }
    if (command.startsWith("*A") && command.size() == 6) {
        quint32 hz = 0;
        for (int i = 2; i < 6; ++i) hz = hz << 8 | static_cast<unsigned char>(command[i]);
        frequencyHz = hz;
        return {};
    }
    if (command.startsWith("*M") && command.size() == 4) {
        mode = modeOfCode(kFrontPanelCodes, command[2], mode);
        return {};
    }
    if (command == "?V") return "VER 1.000\r";
    // The length is given for the sake of "?O" below, whose answer holds a zero byte in the
    // middle.
    if (command == "?W") return QByteArray("W\x10\r", 3);  // the filter
    if (command == "?O") return QByteArray("O\x00\r", 3);  // split off
    return {};
}

QByteArray RigSimulator::answerOrion(const QByteArray& command) {
    // The answer repeats the command's name after '@', with the frequency as plain decimal text:
    // "?AF" at 14025000 Hz gives "@AF14025000" and CR.
    if (command == "?AF" || command == "?BF")
        return '@' + command.mid(1) + QByteArray::number(frequencyHz) + '\r';
    if (command.startsWith("*AF")) {
        bool ok = false;
        const qint64 hz = command.mid(3).toLongLong(&ok);
        // Text that is not a whole number leaves the frequency as it was.
        if (ok) frequencyHz = hz;
        return {};
    }
    // Main and sub receiver report the same mode, but only "*RMM" with a single digit sets it.
    if (command == "?RMM" || command == "?RSM")
        return '@' + command.mid(1) + QByteArray::number(codeOf(kOrionCodes, mode)) + '\r';
    if (command.startsWith("*RMM") && command.size() == 5) {
        mode = modeOfCode(kOrionCodes, command[4] - '0', mode);
        return {};
    }
    if (command == "?V") return "Version 3.032x7\r";
    if (command == "?KV") return "@KVABA\r";  // main receiver, sub receiver and transmitter VFOs
    if (command == "?RMF" || command == "?RSF") return '@' + command.mid(1) + "2400\r";
    if (command == "X") return {};
    return {};
}
