// Compiled with one layer's include path and one header: the tests beside
// it expect a header above or beside the layer not to be found.
#include PROBE_HEADER
