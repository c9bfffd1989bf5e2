// Built three ways to stand in for the outside library that holds the backend's secret.
#if defined(NATIVE_LIB_GOOD)
extern "C" __attribute__((visibility("default"))) const char *getSecretKey()
{
    return "test-shared-secret";
}
#elif defined(NATIVE_LIB_NULL)
extern "C" __attribute__((visibility("default"))) const char *getSecretKey()
{
    return nullptr;
}
#else
extern "C" __attribute__((visibility("default"))) int somethingElse()
{
    return 1;
}
#endif
