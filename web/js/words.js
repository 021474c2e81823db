// The page's own words (its title, its home-screen name, its loading and message pages) in the
// language the page chose, read from that language's compiled gettext catalogue, the file the game reads too.
// English pages never load this: their words are the HTML's own.
(function () {
  'use strict';
  // The translations of the `wanted` texts, every length and offset checked against the file:
  // a damaged one gives fewer words, never an error.
  function wordsIn(buffer, wanted) {
    var words = Object.create(null);
    var view = new DataView(buffer);
    var size = buffer.byteLength;
    if (size < 28 || size > 4 << 20) return words;
    var little = view.getUint32(0, true) === 0x950412de;
    if (!little && view.getUint32(0) !== 0x950412de) return words;
    var decoder = new TextDecoder();
    function text(table, i) {
      var at = view.getUint32(table, little) + 8 * i;
      if (at + 8 > size) return null;
      var length = view.getUint32(at, little);
      var offset = view.getUint32(at + 4, little);
      return offset + length > size ? null : decoder.decode(new Uint8Array(buffer, offset, length));
    }
    var count = view.getUint32(8, little);
    for (var i = 0; i < count; ++i) {
      var english = text(12, i);
      if (english === null) break;
      var translated = english && wanted[english] ? text(16, i) : null;
      if (translated) words[english] = translated;
    }
    return words;
  }

  // The page's texts in English as the HTML has them, spaces made single as the extraction
  // script reads them. What is marked translate="no" is the game's, shown as the game said it.
  function single(text) {
    return text.replace(/\s+/g, ' ').trim();
  }
  var texts = null;
  function englishTexts() {
    if (texts) return texts;
    texts = [{ english: single(document.title), show: (w) => (document.title = w) }];
    // The name under the icon when an iPhone puts the page on its home screen.
    var named = document.querySelector('meta[name=apple-mobile-web-app-title]');
    if (named) texts.push({ english: named.content, show: (w) => (named.content = w) });
    var walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (var node = walk.nextNode(); node; node = walk.nextNode()) {
      var english = single(node.nodeValue);
      if (!english || node.parentElement.closest('script, style, [translate=no]')) continue;
      texts.push({
        english: english,
        show: (
          (n) => (w) =>
            (n.nodeValue = w)
        )(node),
      });
    }
    return texts;
  }

  // Puts the page's texts in the words of `catalogue` (an ArrayBuffer), English where it has
  // none, so that a page shown in another language first comes back to English too.
  window.jmWords.put = function (catalogue) {
    var wanted = Object.create(null);
    englishTexts().forEach(function (t) {
      wanted[t.english] = true;
    });
    var words = wordsIn(catalogue, wanted);
    texts.forEach(function (t) {
      t.show(words[t.english] || t.english);
    });
  };
})();
