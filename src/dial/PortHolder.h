#pragma once

namespace tarvok {

// Whoever keeps the serial port open between dials (the caller-ID monitor). A dial or the
// modem test asks it for the port first and hands it back afterwards.
class PortHolder {
public:
    virtual ~PortHolder() = default;
    // Before a dial on `portNumber`: true when the port is open on that number, so that the
    // dial sends its line on it and leaves it open; false when the dial opens and closes
    // the port itself, as without a holder (the holder has let go of it then).
    virtual bool shareForDial(int portNumber) = 0;
    // Before the modem test: the port is closed and left alone until resume().
    virtual void release() = 0;
    // After the dial or the test.
    virtual void resume() = 0;
};

} // namespace tarvok
