// The game in WebKitGTK, against Chromium's frames and the desktop's round.
import { engineSuite } from './lib/engine_suite.mjs';

// What this machine's WebKitGTK measured against Chromium (deterministic run to run), plus a
// little. Its kerned texts, before the site's font lost its kerning, made the main menu 1.69
// and 0.80 % of blocks.
// WebKitGTK has no storage manager (Safari has, and keeps the storage of a game on the
// home screen).
engineSuite(
  'webkit',
  {
    Splash: { mean: 0.65, blocks: 0.002 },
    MainMenu: { mean: 0.95, blocks: 0.003 },
    SelectionScene: { mean: 0.5, blocks: 0.002 },
    CuttingScene: { mean: 0.5, blocks: 0.002 },
    Juicemaking: { mean: 0.4, blocks: 0.002 },
    Topping: { mean: 0.35, blocks: 0.002 },
    'mid-pour': { mean: 0.5, blocks: 0.002 },
  },
  { storage: 'unavailable', code: 'juicemaker-compat', painting: 'page' },
);
