#include "composer/Application.h"

int main(int argc, char** argv)
{
    const int exitCode = Application::GetInstance()->Run(argc, argv);
#ifdef VESK_SANITIZE
    // Freeing a large build takes time, which only the leak checker has a use for.
    Application::Reset();
#endif
    return exitCode;
}
