/*
 * Turns socket failures into the wording the operator reads, in two independent steps. One
 * function reduces a Qt socket error to a number of the classic socket layer, and the other looks
 * a number up in a fixed table of texts. A caller holding a Qt error chains them:
 * ConnectionRefusedError becomes 10061, which becomes "ERROR: Connection is forcefully rejected."
 * Neither step keeps state between calls or reports failure, because an unlisted input falls back
 * to a general answer.
 */
#include "spots/SocketErrorText.h"

#include <map>

// The table is built once, on the first call, and only read afterwards. Its texts are string
// literals, so the stored pointers stay valid for the whole run.
QString SocketErrorText(int errorNumber) {
    static const std::map<int, const char*> kTexts = {
        {7, "ERROR: Out of memory."},
        {380, "ERROR: The property value is invalid."},
        {383, "ERROR: The property is read-only."},
        {394, "ERROR: The property can't be read."},
        {1004, "ERROR: The operation was canceled."},
        {10014, "ERROR: The requested address is a broadcast address, but flag is not set."},
        {10035, "ERROR: Socket is non-blocking and the specified operation will block."},
        {10036, "ERROR: A blocking Winsock operation in progress."},
        {10037, "ERROR: The operation is completed. No blocking operation in progress"},
        {10038, "ERROR: The descriptor is not a socket."},
        {10040, "ERROR: The datagram is too large to fit into the buffer and is truncated."},
        {10043, "ERROR: The specified port is not supported."},
        {10048, "ERROR: Address in use."},
        {10049, "ERROR: Address not available from the local machine."},
        {10050, "ERROR: Network subsystem failed."},
        {10051, "ERROR: The network cannot be reached from this host at this time."},
        {10052, "ERROR: Connection has timed out when SO_KEEPALIVE is set."},
        {10053, "ERROR: Connection is aborted due to timeout or other failure."},
        {10054, "ERROR: The connection is reset by remote side.!"},
        {10055, "ERROR: No buffer space is available."},
        {10056, "ERROR: Socket is already connected."},
        {10057, "ERROR: Socket is not connected."},
        {10058, "ERROR: Socket has been shut down."},
        {10060, "ERROR: Socket has been shut down."},
        {10061, "ERROR: Connection is forcefully rejected."},
        {10093, "ERROR: WinsockInit should be called first."},
        {11001, "ERROR: Authoritative answer: Host not found."},
        {11002, "ERROR: Non-Authoritative answer: Host not found."},
        {11003, "ERROR: Non-recoverable errors."},
        {11004, "ERROR: Valid name, no data record of requested type."},
    };
    const auto it = kTexts.find(errorNumber);
    // A number outside the table is still shown, so the operator has something to quote: 10013
    // gives "Error number 10013".
    if (it == kTexts.end()) return QStringLiteral("Error number ") + QString::number(errorNumber);
    return QString::fromLatin1(it->second);
}

// Several Qt errors may share one number, so the mapping can't be reversed.
int socketErrorNumber(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return 10061;
        case QAbstractSocket::RemoteHostClosedError:
            return 10054;
        case QAbstractSocket::HostNotFoundError:
            return 11001;
        case QAbstractSocket::SocketTimeoutError:
            return 10060;
        case QAbstractSocket::NetworkError:
            return 10051;
        case QAbstractSocket::AddressInUseError:
            return 10048;
        case QAbstractSocket::SocketAddressNotAvailableError:
            return 10049;
        case QAbstractSocket::SocketResourceError:
            return 10055;
        case QAbstractSocket::DatagramTooLargeError:
            return 10040;
        case QAbstractSocket::UnsupportedSocketOperationError:
            return 10043;
        case QAbstractSocket::SocketAccessError:
            return 10013;
        // Proxy, TLS and unknown errors end here, for example, and read "ERROR: Network subsystem
        // failed."
        default:
            return 10050;  // a failure of the network layer that names nothing more precise
    }
}
