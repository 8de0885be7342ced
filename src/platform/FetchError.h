#pragma once

namespace tarvok {

// Stable numbers for the ways a fetch call can fail, shown to the user beside the text.
// Kept apart from the client so that the words for them can live with the other texts
// without linking the network.
enum class FetchError {
    InvalidUrl = 1,
    ConnectionRefused = 2,
    HostNotFound = 3,
    ConnectionClosed = 4,
    NoProgress = 5,       // nothing arrived for the inactivity time-out
    DeadlineExceeded = 6, // the whole fetch took longer than the overall deadline
    TooLarge = 7,
    RedirectRefused = 8, // a redirect to another host or to plain HTTP
    SecureConnection = 9,
    Proxy = 10,
    Protocol = 11,
    Other = 99,
};

} // namespace tarvok
