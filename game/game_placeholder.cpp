// The gameplay library is filled by the gameplay pieces; this keeps the target non-empty.
namespace vxo_game_placeholder {
int Unused() { return 0; }
}  // namespace vxo_game_placeholder
