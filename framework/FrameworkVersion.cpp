// Anchors the framework library while its subsystems are being written.
namespace framework {
const char* FrameworkName() { return "CorvelBaseScripts"; }
}
