// fontconfig (under pango) keeps its configuration and font caches until the process ends, which
// the leak checker reports; those are not leaks of ours. Linked into the tests that draw text.
extern "C" __attribute__ ((visibility ("default"))) const char* __lsan_default_suppressions ()
{
	return "leak:libfontconfig.so\n";
}
