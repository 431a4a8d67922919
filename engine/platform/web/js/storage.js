// The preferences store in the browser. Until it lands, the module's storage_ imports are left
// to main.js (silent no-ops) and the game keeps its store in memory for the session only.
export function createImports() {
  return {};
}
