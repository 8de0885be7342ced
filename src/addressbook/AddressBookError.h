#pragma once

namespace tarvok {

// Why talking to the address book server, or a sync, did not complete. The window and the
// command line put these into words.
enum class AddressBookError {
    None,
    NotReachable,         // connection refused, no route, host not found
    Timeout,              // no complete answer within the request's time
    AuthenticationFailed, // 401: user or password wrong
    Forbidden,            // 403 on a request that needs the right
    InsecureAddress,      // plain HTTP to another host than this machine, or no http(s)
    RedirectRefused,      // a redirect to another host
    CertificateRefused,   // HTTPS certificate not trusted and not the pinned one
    AnswerTooLarge,       // an answer over kMaxAnswerBytes
    CardTooLarge,         // a card over kMaxCardBytes
    TooManyNumbers,       // the address book holds more numbers than the lists can
    BadAnswer,            // not the XML a CardDAV server sends, or a DTD in it
    HttpError,            // another status the request cannot go on with
    NoAddressBook,        // discovery found no address book
    WriteFailed,          // the sync state could not be saved
};

inline constexpr long long kMaxAnswerBytes = 20LL * 1024 * 1024;
inline constexpr long long kMaxCardBytes = 1024LL * 1024;
// What all four lists together can hold.
inline constexpr int kMaxAddressBookNumbers = 131068;

// Failures after which the queued local changes are kept for a later try.
inline bool IsOffline(AddressBookError error) {
    return error == AddressBookError::NotReachable || error == AddressBookError::Timeout;
}

} // namespace tarvok
