// Slow connections as Chromium's own network presets describe them (bytes per second and
// milliseconds of latency per request), applied to one page through the DevTools protocol.
export const networks = {
  none: { label: 'no limit', conditions: null },
  fast3g: {
    label: 'Fast 3G',
    conditions: { latency: 562.5, downloadThroughput: 180_000, uploadThroughput: 84_375 },
  },
  slow3g: {
    label: 'Slow 3G',
    conditions: { latency: 2000, downloadThroughput: 50_000, uploadThroughput: 50_000 },
  },
};

export async function throttle(page, name) {
  const network = networks[name];
  if (!network) throw new Error(`no network "${name}" (${Object.keys(networks).join(', ')})`);
  if (!network.conditions) return;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network.conditions });
}
