// A FIFO for the tests of readers that must never block on one: should a
// reader still hold it open after a hang's limit, a writer opens and closes
// it, which lets the reader go, and the guard tells so.
#pragma once

#include "tests/support/Testfrist.h"

#include <atomic>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class Fifowaechter
{
  public:
    explicit Fifowaechter(std::string pfad) : pfad_(std::move(pfad))
    {
        gemacht_ = ::mkfifo(pfad_.c_str(), 0600) == 0;
        waechter_ = std::thread([this] {
            while (!WARTEN_BIS([this] { return ende_.load(); }, 20.0)) {
                // Opens only while a reader holds the other end.
                const int fd = ::open(pfad_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    blockiert_ = true;
                    ::close(fd);
                }
            }
        });
    }
    ~Fifowaechter()
    {
        beenden();
        ::unlink(pfad_.c_str());
    }
    Fifowaechter(const Fifowaechter &) = delete;
    Fifowaechter &operator=(const Fifowaechter &) = delete;

    bool gemacht() const { return gemacht_; }
    // Stops the guard: whether a reader had blocked on the FIFO.
    bool beenden()
    {
        ende_ = true;
        if (waechter_.joinable())
            waechter_.join();
        return blockiert_;
    }

  private:
    std::string pfad_;
    bool gemacht_ = false;
    std::atomic<bool> ende_{false};
    std::atomic<bool> blockiert_{false};
    std::thread waechter_;
};
