// The link's port: the serial layer on terminals, or the one a test set.
#include "platform/ComPort.h"
#include "platform/Serial.h"

namespace
{

// Holds no state of its own: port numbers, arguments and results pass through unchanged. The
// leading :: in each body is needed, as the bare name would find the member itself and call it
// without end.
class SerialPort final : public ComPort
{
  public:
    int OpenComConfig(int port, std::string_view deviceName, long baud, int parity, int dataBits,
                      int stopBits, int inQueueSize, int outQueueSize) override
    {
        return ::OpenComConfig(port, deviceName, baud, parity, dataBits, stopBits, inQueueSize, outQueueSize);
    }
    int CloseCom(int port) override { return ::CloseCom(port); }
    int ComWrtByte(int port, int byte) override { return ::ComWrtByte(port, byte); }
    int ComWrt(int port, std::string_view data) override { return ::ComWrt(port, data); }
    int ComRdByte(int port) override { return ::ComRdByte(port); }
    int ComRdTerm(int port, std::string &text, int maxCount, int terminator) override
    {
        return ::ComRdTerm(port, text, maxCount, terminator);
    }
    int FlushInQ(int port) override { return ::FlushInQ(port); }
    int FlushOutQ(int port) override { return ::FlushOutQ(port); }
    int GetInQLen(int port) override { return ::GetInQLen(port); }
    int GetComStat(int port) override { return ::GetComStat(port); }
    int SetComTime(int port, double seconds) override { return ::SetComTime(port, seconds); }
};

SerialPort serialPort;
// Never null: it starts at the serial layer, and setLinkPort puts that back for nullptr.
ComPort *aktuell = &serialPort;

} // namespace

ComPort &linkPort()
{
    // Looked up at each call, so a reference kept from before a setLinkPort still means the
    // earlier port.
    return *aktuell;
}

void setLinkPort(ComPort *port)
{
    // Only the pointer changes: nothing is closed or opened on either port, and ownership stays
    // with the caller.
    aktuell = port ? port : &serialPort;
}
