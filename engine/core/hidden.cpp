/*
 * hidden.cpp - hidden model files: the model-file cipher (a 64-bit block
 * cipher with Blowfish's structure and tables of its own, 64-bit cipher
 * feedback), the two-layer file body (inner layer under the model password,
 * password block and outer layer under the outer key), and WRITEHIDDEN /
 * READHIDDEN, which SAVE and HMODEL/HEXT use.
 *
 * The outer key is a setting: the environment variable TAVRO_20_HMODEL_KEY
 * replaces the built-in default (writer and reader must agree).
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "service.h"
#include "neighbours.h"


namespace {

struct hmc_state {
  uint32_t K[18];
  uint32_t S[4][256];
  unsigned char key[56];
  int32_t keyLen;
};

/* The initial subkeys and boxes: a fixed sequence of the program's own. */
struct InitTables {
  uint32_t K[18];
  uint32_t S[4][256];
  InitTables() {
    uint64_t x = 0x243F6A8885A308D3ULL;
    auto next = [&x]() {
      x += 0x9E3779B97F4A7C15ULL;
      uint64_t z = x;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      return (uint32_t)((z ^ (z >> 31)) >> 16);
    };
    for (uint32_t &k : K) k = next();
    for (auto &box : S)
      for (uint32_t &v : box) v = next();
  }
};

const InitTables &init_tables() {
  static const InitTables t;
  return t;
}

const unsigned char *outer_key() {
  static unsigned char key[56];
  static bool made = false;
  if (!made) {
    const char *def = "Tavro hidden model outer key: 56 bytes of engine set.!";
    const char *env = std::getenv("TAVRO_20_HMODEL_KEY");
    const char *src = (env && *env) ? env : def;
    size_t n = std::strlen(src);
    for (int i = 0; i < 56; ++i) key[i] = (unsigned char)src[i % n];
    made = true;
  }
  return key;
}

uint32_t hmc_round(const hmc_state &s, uint32_t x) {
  return ((s.S[0][x >> 24] + s.S[1][(x >> 16) & 255]) ^ s.S[2][(x >> 8) & 255]) + s.S[3][x & 255];
}

void hmc_encipher_block(const hmc_state &s, uint32_t &L, uint32_t &R) {
  for (int i = 0; i < 16; ++i) {
    L ^= s.K[i];
    R ^= hmc_round(s, L);
    std::swap(L, R);
  }
  std::swap(L, R);
  R ^= s.K[16];
  L ^= s.K[17];
}

void hmc_set_key(hmc_state &s, const unsigned char *key, int32_t len) {
  const InitTables &it = init_tables();
  std::memcpy(s.K, it.K, sizeof s.K);
  std::memcpy(s.S, it.S, sizeof s.S);
  std::memset(s.key, 0, sizeof s.key);
  std::memcpy(s.key, key, (size_t)len);
  s.keyLen = len;
  int32_t j = 0;
  for (int i = 0; i < 18; ++i) {
    uint32_t d = 0;
    for (int b = 0; b < 4; ++b) {
      d = (d << 8) | key[j];
      j = (j + 1) % len;
    }
    s.K[i] ^= d;
  }
  uint32_t L = 0, R = 0;
  for (int i = 0; i < 18; i += 2) {
    hmc_encipher_block(s, L, R);
    s.K[i] = L;
    s.K[i + 1] = R;
  }
  for (auto &box : s.S)
    for (int i = 0; i < 256; i += 2) {
      hmc_encipher_block(s, L, R);
      box[i] = L;
      box[i + 1] = R;
    }
}

void load(const unsigned char *p, uint32_t &L, uint32_t &R) {
  L = (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
  R = (uint32_t)p[4] << 24 | (uint32_t)p[5] << 16 | (uint32_t)p[6] << 8 | p[7];
}
void store(unsigned char *p, uint32_t L, uint32_t R) {
  for (int i = 0; i < 4; ++i) {
    p[i] = (unsigned char)(L >> (24 - 8 * i));
    p[4 + i] = (unsigned char)(R >> (24 - 8 * i));
  }
}

/* 64-bit cipher feedback with an all-zero start vector. */
void hmc_encipher(const hmc_state &s, std::vector<unsigned char> &d) {
  unsigned char prev[8] = {0};
  for (size_t b = 0; b + 8 <= d.size(); b += 8) {
    uint32_t L, R;
    load(prev, L, R);
    hmc_encipher_block(s, L, R);
    unsigned char ks[8];
    store(ks, L, R);
    for (int i = 0; i < 8; ++i) d[b + i] ^= ks[i];
    std::memcpy(prev, &d[b], 8);
  }
}

void hmc_decipher(const hmc_state &s, std::vector<unsigned char> &d) {
  unsigned char prev[8] = {0};
  for (size_t b = 0; b + 8 <= d.size(); b += 8) {
    uint32_t L, R;
    load(prev, L, R);
    hmc_encipher_block(s, L, R);
    unsigned char ks[8];
    store(ks, L, R);
    std::memcpy(prev, &d[b], 8);
    for (int i = 0; i < 8; ++i) d[b + i] ^= ks[i];
  }
}

struct Lcg {
  uint32_t x;
  explicit Lcg(uint32_t seed) : x(seed) {}
  uint32_t next() {
    x = x * 1103515245u + 12345u;
    return (x >> 8) & 0x7FFFFF;
  }
};

std::vector<unsigned char> hmc_pad(const std::vector<unsigned char> &d) {
  size_t f = (8 - ((d.size() + 1) % 8)) % 8;
  uint32_t seed = d.empty() ? 0 : (d.size() == 1 ? d[0] : d[0] + 256u * d[1]);
  Lcg g(seed);
  std::vector<unsigned char> out;
  out.reserve(f + 1 + d.size());
  for (size_t i = 0; i < f; ++i) {
    unsigned char b = (unsigned char)(g.next() % 256);
    out.push_back(b == 0 ? 1 : b);
  }
  out.push_back(0);
  out.insert(out.end(), d.begin(), d.end());
  return out;
}

bool hmc_unpad(std::vector<unsigned char> &d) {
  for (size_t i = 0; i < d.size(); ++i)
    if (d[i] == 0) {
      d.erase(d.begin(), d.begin() + (long)i + 1);
      return true;
    }
  return false;
}

void hmc_diffuse(std::vector<unsigned char> &y) {
  size_t k = y.size();
  for (size_t i = 1; i < k; ++i) y[i] = (unsigned char)(y[i] + y[i - 1]);
  for (size_t i = k - 1; i-- > 0;) y[i] = (unsigned char)(y[i] + y[i + 1]);
}

void hmc_undiffuse(std::vector<unsigned char> &y) {
  size_t k = y.size();
  for (size_t i = 0; i + 1 < k; ++i) y[i] = (unsigned char)(y[i] - y[i + 1]);
  for (size_t i = k - 1; i >= 1; --i) y[i] = (unsigned char)(y[i] - y[i - 1]);
}

std::vector<unsigned char> password_block(const unsigned char *pw, int32_t w) {
  std::vector<unsigned char> b(56);
  std::memcpy(b.data(), pw, (size_t)w);
  if (w < 56) {
    b[w] = 0;
    Lcg g(20231004u);
    for (int i = w + 1; i < 56; ++i) b[i] = (unsigned char)(g.next() % 256 + 1);
  }
  return b;
}

}  // namespace

/* Builds the hexadecimal body of text T under the password; capacity in/out. */
int32_t hmc_encode(const char *text, char *out, const char *password, int32_t tlen, int32_t *cap, int32_t plen,
                   int32_t mode) {
  (void)mode;
  hmc_state s;
  hmc_set_key(s, reinterpret_cast<const unsigned char *>(password), plen);
  std::vector<unsigned char> T(text, text + tlen);
  std::vector<unsigned char> I = hmc_pad(T);
  hmc_encipher(s, I);
  size_t P = I.size();
  hmc_set_key(s, outer_key(), 56);
  std::vector<unsigned char> E = password_block(reinterpret_cast<const unsigned char *>(password), plen);
  hmc_encipher(s, E);
  double q = (256.0 * I[0] + E[0]) / 65535.0;
  if (q < 0) q = 0;
  if (q > 1) q = 1;
  uint32_t lo = (uint32_t)(q * (double)(P - 1));
  std::vector<unsigned char> X;
  X.insert(X.end(), I.begin(), I.begin() + lo + 1);
  X.insert(X.end(), E.begin(), E.end());
  X.insert(X.end(), I.begin() + lo + 1, I.end());
  for (int i = 0; i < 4; ++i) X.push_back((unsigned char)(lo >> (8 * i)));
  std::vector<unsigned char> B = hmc_pad(X);
  int32_t need = (int32_t)(2 * B.size());
  bool fits = *cap >= need;
  *cap = need;
  if (!fits) return 2;
  hmc_diffuse(B);
  hmc_encipher(s, B);
  static const char hex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < B.size(); ++i) {
    out[2 * i] = hex[B[i] >> 4];
    out[2 * i + 1] = hex[B[i] & 15];
  }
  return 0;
}

int32_t hmc_decode(const char *digits, std::string &text, char *password, int32_t h, int32_t *plen, int32_t mode) {
  (void)mode;
  hmc_state s;
  hmc_set_key(s, outer_key(), 56);
  size_t k = (size_t)h / 2;
  if (k == 0 || k % 8 != 0) return 3;
  auto val = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
  std::vector<unsigned char> B(k);
  for (size_t i = 0; i < k; ++i) B[i] = (unsigned char)(val(digits[2 * i]) * 16 + val(digits[2 * i + 1]));
  hmc_decipher(s, B);
  hmc_undiffuse(B);
  if (!hmc_unpad(B)) return 3;
  if (B.size() < 4) return 3;
  size_t x = B.size() - 4;
  uint32_t lo = (uint32_t)B[x] | (uint32_t)B[x + 1] << 8 | (uint32_t)B[x + 2] << 16 | (uint32_t)B[x + 3] << 24;
  if ((uint64_t)lo + 57 > x) return 3;
  std::vector<unsigned char> E(B.begin() + lo + 1, B.begin() + lo + 57);
  hmc_decipher(s, E);
  int32_t w = 0;
  while (w < 56 && E[w] != 0) ++w;
  std::memcpy(password, E.data(), (size_t)w);
  *plen = w;
  std::vector<unsigned char> I(B.begin(), B.begin() + lo + 1);
  I.insert(I.end(), B.begin() + lo + 57, B.begin() + (long)x);
  if (I.size() % 8 != 0 || w == 0) return 3;
  hmc_set_key(s, E.data(), w);
  hmc_decipher(s, I);
  if (!hmc_unpad(I)) return 3;
  text.assign(I.begin(), I.end());
  return 0;
}

int32_t hidden_model_encode(intptr_t *text, intptr_t *out, char *password, int32_t *tlen, int32_t *cap,
                            int32_t *plen) {
  return hmc_encode(reinterpret_cast<const char *>(*text), reinterpret_cast<char *>(*out), password, *tlen, cap,
                    *plen, 2);
}

int32_t hidden_model_decode(intptr_t *digits, intptr_t *text, char *password, int32_t *h, int32_t *textLen,
                            int32_t *plen) {
  std::string plain;
  *textLen = 0;
  int32_t rc = hmc_decode(reinterpret_cast<const char *>(*digits), plain, password, *h, plen, 2);
  if (rc != 0) return rc;
  // The deciphered text is shorter than the h / 2 bytes of the body, the
  // room the caller gives the output.
  size_t room = (size_t)(*h / 2);
  if (plain.size() > room) return 3;
  std::memcpy(reinterpret_cast<char *>(*text), plain.data(), plain.size());
  *textLen = (int32_t)plain.size();
  return 0;
}

void WRITEHIDDEN(int32_t *wh, TVQTYPE *t, char *password, int32_t, int32_t *pwLen, int32_t *status) {
  int32_t n = t->modelLines;
  if (t->lineBlk <= 0 || n < 1) {
    *status = 2;
    return;
  }
  const int32_t *tab = blk_i(wh, t, t->lineBlk);
  int32_t m = tab[n] - 1;
  if (m < 64) {
    *status = 2;
    return;
  }
  std::string T;
  T.reserve((size_t)(m + n));
  const char *text = blk_c(wh, t, t->textBlk);
  for (int32_t i = 1; i <= n; ++i) {
    T.append(text + tab[i - 1] - 1, (size_t)(tab[i] - tab[i - 1]));
    T.push_back('\r');
  }
  int32_t w = *pwLen;
  if (w < 1) {
    /* a legacy model holds its eight check characters */
    w = 56;
    while (w > 0 && password[w - 1] == ' ') --w;
    if (w < 1) {
      *status = 1;
      return;
    }
  }
  int32_t cap = 2 * n + 2 * m + 256;
  std::string digits((size_t)cap, ' ');
  intptr_t tcell = reinterpret_cast<intptr_t>(T.data()), ocell = reinterpret_cast<intptr_t>(digits.data());
  int32_t tlen = (int32_t)T.size();
  if (hidden_model_encode(&tcell, &ocell, password, &tlen, &cap, &w) != 0) {
    *status = 1;
    return;
  }
  intptr_t u = t->curOut;
  core_say(t, u, " HMODEL2:");
  for (int32_t p = 0; p < cap; p += 80) {
    std::string line = " " + digits.substr((size_t)p, (size_t)std::min(80, cap - p));
    core_say(t, u, line.c_str());
  }
  core_say(t, u, " END");
  *status = 0;
}

void READHIDDEN(int32_t *wh, TVQTYPE *t, int32_t *first, char *password, int32_t, int32_t *pwLen, int32_t *status) {
  *status = 0;
  int32_t n = t->modelLines;
  int32_t m = (t->lineBlk > 0 && n >= 0) ? blk_i(wh, t, t->lineBlk)[n] - 1 : 0;
  if (m < 1) {
    *status = 1;
    return;
  }
  const int32_t *tab = blk_i(wh, t, t->lineBlk);
  const char *text = blk_c(wh, t, t->textBlk);
  std::string A;
  int32_t from = *first <= n ? tab[*first - 1] : m + 1;
  for (int32_t i = from; i <= m; ++i) {
    char c = text[i - 1];
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) A.push_back(c);
  }
  std::string before;
  for (int32_t i = 1; i < *first && i <= n; ++i) {
    before.append(text + tab[i - 1] - 1, (size_t)(tab[i] - tab[i - 1]));
    before.push_back('\r');
  }
  t->modelLines = *first - 1 < n ? *first - 1 : n;
  char pw[64];
  std::memset(pw, ' ', sizeof pw);
  int32_t w = 0, h = (int32_t)A.size(), plainLen = 0;
  std::string B((size_t)(h / 2 + 1), '\0');
  intptr_t acell = reinterpret_cast<intptr_t>(A.data()), bcell = reinterpret_cast<intptr_t>(B.data());
  int32_t rc = hidden_model_decode(&acell, &bcell, pw, &h, &plainLen, &w);
  std::string plain = B.substr(0, (size_t)plainLen);
  if (rc != 0) {
    *status = rc == 1 ? 1 : 3;
    return;
  }
  std::memcpy(password, pw, 56);
  *pwLen = w;
  // The whole text (lines before the hidden part included) is loaded; a final
  // line end would add an empty line.
  std::string all = before + plain;
  if (!all.empty() && all.back() == '\r') all.pop_back();
  int32_t one = 1, cap = (int32_t)all.size();
  LOADMODEL(wh, t, all.c_str(), &one, &cap);
}
