// The OpenGL driver keeps tables for as long as it is loaded, and does not free them when it is unloaded. Under the
// sanitizers no library is ever unloaded, so the leak check stays on and needs no list of exceptions.

#if __has_feature(address_sanitizer)
extern "C" int dlclose(void*)
{
    return 0;
}
#endif
