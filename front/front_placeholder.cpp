// The menus fill this library; this keeps the target non-empty until they land.
namespace vxo_front_placeholder {
int Unused() { return 0; }
}  // namespace vxo_front_placeholder
