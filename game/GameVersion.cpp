// Anchors the game library while its scenes are being written.
namespace game {
const char* GameName() { return "mindlab"; }
}
