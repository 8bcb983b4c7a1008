// Tests do not run as root: while one of these lives, files and folders of
// the test's own user count as the installation's service codes.
#pragma once

#include "shell/ServicecodeDatei.h"

#include <unistd.h>

class EigeneServicecodes
{
  public:
    explicit EigeneServicecodes(long eigner = static_cast<long>(::getuid())) : alt_(servicecodeEignerTest)
    {
        servicecodeEignerTest = eigner;
    }
    ~EigeneServicecodes() { servicecodeEignerTest = alt_; }
    EigeneServicecodes(const EigeneServicecodes &) = delete;
    EigeneServicecodes &operator=(const EigeneServicecodes &) = delete;

  private:
    long alt_;
};
