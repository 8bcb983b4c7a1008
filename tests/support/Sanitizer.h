// Whether the program was built with AddressSanitizer: every step then
// takes several times longer.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VEXO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXO_SANITIZED 1
#endif
#endif
