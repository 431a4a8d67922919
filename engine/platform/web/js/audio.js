// Sound through WebAudio. Until the mixer lands, the module's audio_ imports are left to
// main.js, which makes every missing import a silent no-op: the game plays silent.
export function createImports() {
  return {};
}
