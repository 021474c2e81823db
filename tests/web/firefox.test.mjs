// The game in Firefox ESR, against Chromium's frames and the desktop's round.
import { engineSuite } from './lib/engine_suite.mjs';

// What this machine's Firefox measured against Chromium (deterministic run to run), plus a
// little. A picture drawn squashed into its box, as Firefox did before the site's pictures said
// to stretch, made the mid-pour frame 0.42 and 0.41 % of blocks; texts laid out at font sizes
// Firefox does not keep made the cutting scene 0.38 and the selection scene 0.25.
// Firefox asks the player before it keeps a site's storage; the test's profile says yes.
engineSuite(
  'firefox',
  {
    Splash: { mean: 0.25, blocks: 0.002 },
    MainMenu: { mean: 0.3, blocks: 0.002 },
    SelectionScene: { mean: 0.2, blocks: 0.002 },
    CuttingScene: { mean: 0.25, blocks: 0.002 },
    Juicemaking: { mean: 0.25, blocks: 0.002 },
    Topping: { mean: 0.2, blocks: 0.002 },
    'mid-pour': { mean: 0.25, blocks: 0.002 },
  },
  { storage: 'persistent', code: 'juicemaker', painting: 'worker' },
);
