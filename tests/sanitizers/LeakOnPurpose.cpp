// Leaks one block on purpose; run by the leak_sanitizer_is_active test, which
// passes only when LeakSanitizer reports it.
#include <cstdio>
#include <cstdlib>

int main()
{
    void* volatile block = std::malloc(64);
    std::printf("leaking a block at %p\n", block);
    block = nullptr;
    return 0;
}
