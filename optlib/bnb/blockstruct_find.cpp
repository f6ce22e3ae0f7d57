// Structure of the constraint matrix: the lower-triangular row and column
// orders (PXfindLtf), a block structure found from the matrix, from the
// constraint names or from the model's own row blocks, compacted and shown as
// orders that list the linking block first and then block by block
// (PXdisplayBlockStructure), and the decomposition solve entry
// (PXsolveMipBnp), which in this build solves the whole model by
// branch-and-bound.
//
// The matrix finder takes the connected components of the row-column graph:
// every component is a block and no row or column links them, which is a
// sound block-angular structure (with an empty linking block) whatever the
// number of blocks asked for.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "base/alloc.h"
#include "base/model.h"
#include "pexor.h"

namespace {

// Column-wise pattern of the model's linear matrix (entries above 1e-11 in
// magnitude) and its row-wise transpose.
struct Pattern {
  int n = 0, m = 0;
  std::vector<int> cbeg, crow;  // column j: crow[cbeg[j] .. cbeg[j+1])
  std::vector<int> rbeg, rcol;  // row i: rcol[rbeg[i] .. rbeg[i+1])
};

[[nodiscard]] int read_pattern(pPXmodel m, Pattern *p) {
  int n = 0, mm = 0, nnz = 0;
  PXI_CALL(PXgetDimensions(m, &n, &mm, nullptr, &nnz, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr));
  p->n = n;
  p->m = mm;
  std::vector<int> beg((size_t)n + 1, 0), len((size_t)n, 0), rows((size_t)std::max(nnz, 1));
  std::vector<double> val((size_t)std::max(nnz, 1));
  if (n > 0)
    PXI_CALL(PXgetLPData(m, nullptr, nullptr, nullptr, nullptr, nullptr, beg.data(), len.data(), val.data(),
                         rows.data(), nullptr, nullptr));
  p->cbeg.assign((size_t)n + 1, 0);
  for (int j = 0; j < n; ++j) {
    for (int k = beg[(size_t)j]; k < beg[(size_t)j] + len[(size_t)j]; ++k)
      if (std::abs(val[(size_t)k]) > 1e-11) p->crow.push_back(rows[(size_t)k]);
    p->cbeg[(size_t)j + 1] = (int)p->crow.size();
  }
  // Row-wise copy; columns ascend within each row.
  std::vector<int> cnt((size_t)mm + 1, 0);
  for (int r : p->crow) ++cnt[(size_t)r + 1];
  for (int i = 0; i < mm; ++i) cnt[(size_t)i + 1] += cnt[(size_t)i];
  p->rbeg = cnt;
  p->rcol.assign(p->crow.size(), 0);
  for (int j = 0; j < n; ++j)
    for (int k = p->cbeg[(size_t)j]; k < p->cbeg[(size_t)j + 1]; ++k)
      p->rcol[(size_t)cnt[(size_t)p->crow[(size_t)k]]++] = j;
  return 0;
}

// Column blocks from row blocks: a column takes the block of its first
// non-linking row and becomes linking (0) when another row disagrees; a
// column with no entry outside the linking rows gets block 1.
std::vector<int> columns_from_rows(const Pattern &p, const std::vector<int> &rb) {
  std::vector<int> cb((size_t)p.n, 1);
  for (int j = 0; j < p.n; ++j) {
    int b = -1;
    for (int k = p.cbeg[(size_t)j]; k < p.cbeg[(size_t)j + 1]; ++k) {
      int r = rb[(size_t)p.crow[(size_t)k]];
      if (r == 0) continue;
      if (b < 0) b = r;
      else if (b != r) b = 0;
    }
    cb[(size_t)j] = b < 0 ? 1 : b;
  }
  return cb;
}

// Every block number from 1 to count used by some row, else 2025.
[[nodiscard]] int check_no_gaps(const std::vector<int> &rb, int count) {
  std::vector<char> used((size_t)count + 1, 0);
  for (int b : rb) used[(size_t)b] = 1;
  for (int b = 1; b <= count; ++b)
    if (!used[(size_t)b]) return PXERR_ERROR_IN_INPUT;
  return 0;
}

// Row blocks from names "BNP_<digits>_..." (either case).
[[nodiscard]] int blocks_from_names(pPXmodel m, const Pattern &p) {
  std::vector<int> rb((size_t)p.m, 0);
  int count = 0;
  std::vector<char> name(1024, '\0');
  for (int i = 0; i < p.m; ++i) {
    PXI_CALL(PXgetConstraintNamei(m, i, name.data()));
    const char *s = name.data();
    if (std::toupper((unsigned char)s[0]) != 'B' || std::toupper((unsigned char)s[1]) != 'N' ||
        std::toupper((unsigned char)s[2]) != 'P' || s[3] != '_')
      return PXERR_ERROR_IN_INPUT;
    long b = 0;
    const char *c = s + 4;
    for (; *c != '_'; ++c) {
      if (!std::isdigit((unsigned char)*c)) return PXERR_ERROR_IN_INPUT;
      b = b * 10 + (*c - '0');
      if (b >= std::max(p.m, p.n) + 1) return PXERR_ERROR_IN_INPUT;
    }
    rb[(size_t)i] = (int)b;
    count = std::max(count, (int)b);
  }
  PXI_CALL(check_no_gaps(rb, count));
  std::vector<int> cb = columns_from_rows(p, rb);
  return PXloadBlockStructure(m, count + 1, rb.data(), cb.data(), 0);
}

// Row blocks kept from the model's own structure.
[[nodiscard]] int blocks_from_rows(pPXmodel m, const Pattern &p) {
  int nb = 0, type = 0;
  if (p.m == 0 || PXgetBlockStructure(m, &nb, nullptr, nullptr, nullptr) != 0 || nb <= 0)
    return PXERR_INFO_NOT_AVAILABLE;
  std::vector<int> rb((size_t)p.m, 0);
  PXI_CALL(PXgetBlockStructure(m, &nb, rb.data(), nullptr, &type));
  int count = 0;
  for (int &b : rb) {
    if (b < 0) b = 0;
    count = std::max(count, b);
  }
  if (count <= 1) return PXERR_INFO_NOT_AVAILABLE;
  PXI_CALL(check_no_gaps(rb, count));
  std::vector<int> cb = columns_from_rows(p, rb);
  return PXloadBlockStructure(m, count + 1, rb.data(), cb.data(), 0);
}

// Connected components of the row-column graph as blocks 1..C (block 0, the
// linking block, stays empty); an empty column gets a block of its own.
[[nodiscard]] int blocks_from_matrix(pPXmodel m, const Pattern &p) {
  std::vector<int> rb((size_t)p.m, -1), cb((size_t)p.n, -1);
  int count = 0;
  std::vector<int> stack;
  auto flood = [&](int startCol, int startRow, int b) {
    stack.clear();
    // Encode rows as negative numbers - 1 on the stack.
    if (startCol >= 0) {
      cb[(size_t)startCol] = b;
      stack.push_back(startCol);
    } else {
      rb[(size_t)startRow] = b;
      stack.push_back(-startRow - 1);
    }
    while (!stack.empty()) {
      int v = stack.back();
      stack.pop_back();
      if (v >= 0) {
        for (int k = p.cbeg[(size_t)v]; k < p.cbeg[(size_t)v + 1]; ++k) {
          int r = p.crow[(size_t)k];
          if (rb[(size_t)r] < 0) {
            rb[(size_t)r] = b;
            stack.push_back(-r - 1);
          }
        }
      } else {
        int r = -v - 1;
        for (int k = p.rbeg[(size_t)r]; k < p.rbeg[(size_t)r + 1]; ++k) {
          int j = p.rcol[(size_t)k];
          if (cb[(size_t)j] < 0) {
            cb[(size_t)j] = b;
            stack.push_back(j);
          }
        }
      }
    }
  };
  for (int j = 0; j < p.n; ++j)
    if (cb[(size_t)j] < 0) flood(j, -1, ++count);
  for (int i = 0; i < p.m; ++i)
    if (rb[(size_t)i] < 0) flood(-1, i, ++count);
  return PXloadBlockStructure(m, count + 1, rb.data(), cb.data(), 0);
}

}  // namespace

int PXfindLtf(pPXmodel m, int *colOrder, int *rowOrder, int *colPos, int *rowPos) {
  if (!m || !colOrder || !rowOrder || !colPos || !rowPos) return PXERR_ILLEGAL_NULL_POINTER;
  Pattern p;
  PXI_CALL(read_pattern(m, &p));
  std::vector<int> count((size_t)p.m), weight((size_t)p.m), colLen((size_t)p.n);
  for (int j = 0; j < p.n; ++j) colLen[(size_t)j] = p.cbeg[(size_t)j + 1] - p.cbeg[(size_t)j];
  for (int i = 0; i < p.m; ++i) {
    count[(size_t)i] = p.rbeg[(size_t)i + 1] - p.rbeg[(size_t)i];
    for (int k = p.rbeg[(size_t)i]; k < p.rbeg[(size_t)i + 1]; ++k) weight[(size_t)i] += colLen[(size_t)p.rcol[(size_t)k]];
  }
  // Unplaced rows by ascending count, then descending weight, then index.
  auto less = [&](int a, int b) {
    if (count[(size_t)a] != count[(size_t)b]) return count[(size_t)a] < count[(size_t)b];
    if (weight[(size_t)a] != weight[(size_t)b]) return weight[(size_t)a] > weight[(size_t)b];
    return a < b;
  };
  std::set<int, decltype(less)> open(less);
  for (int i = 0; i < p.m; ++i) open.insert(i);
  std::fill(colPos, colPos + p.n, -1);
  std::fill(rowPos, rowPos + p.m, -1);
  int nextCol = 0;
  for (int pos = 0; pos < p.m; ++pos) {
    int i = *open.begin();
    open.erase(open.begin());
    rowOrder[pos] = i;
    rowPos[i] = pos;
    for (int k = p.rbeg[(size_t)i]; k < p.rbeg[(size_t)i + 1]; ++k) {
      int j = p.rcol[(size_t)k];
      if (colPos[j] >= 0) continue;
      colPos[j] = nextCol;
      colOrder[nextCol++] = j;
      for (int q = p.cbeg[(size_t)j]; q < p.cbeg[(size_t)j + 1]; ++q) {
        int r = p.crow[(size_t)q];
        const bool waiting = rowPos[r] < 0;
        if (waiting) open.erase(r);
        --count[(size_t)r];
        weight[(size_t)r] -= colLen[(size_t)j];
        if (waiting) open.insert(r);
      }
    }
  }
  for (int j = 0; j < p.n; ++j)
    if (colPos[j] < 0) {
      colPos[j] = nextCol;
      colOrder[nextCol++] = j;
    }
  return 0;
}

int PXdisplayBlockStructure(pPXmodel m, int *nBlock, int *colOrder, int *rowOrder, int *colPos, int *rowPos) {
  if (!m || !colOrder || !rowOrder || !colPos || !rowPos) return PXERR_ILLEGAL_NULL_POINTER;
  Pattern p;
  PXI_CALL(read_pattern(m, &p));
  int method = 1;
  PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_BNP_FIND_BLK, &method));
  if (method == 4) PXI_CALL(blocks_from_names(m, p));
  else if (method == 5) PXI_CALL(blocks_from_rows(m, p));
  else PXI_CALL(blocks_from_matrix(m, p));

  // Compact: blocks without rows are dropped, their columns become linking.
  int nb = 0, type = 0;
  PXI_CALL(PXgetBlockStructure(m, &nb, nullptr, nullptr, nullptr));
  std::vector<int> rb((size_t)p.m + 1, 0), cb((size_t)p.n + 1, 0);
  PXI_CALL(PXgetBlockStructure(m, &nb, rb.data(), cb.data(), &type));
  std::vector<int> rows((size_t)std::max(nb, 1), 0), renum((size_t)std::max(nb, 1), 0);
  for (int i = 0; i < p.m; ++i) ++rows[(size_t)rb[(size_t)i]];
  int kept = 0;
  for (int b = 1; b < nb; ++b) renum[(size_t)b] = rows[(size_t)b] > 0 ? ++kept : 0;
  for (int i = 0; i < p.m; ++i) rb[(size_t)i] = renum[(size_t)rb[(size_t)i]];
  for (int j = 0; j < p.n; ++j) cb[(size_t)j] = renum[(size_t)cb[(size_t)j]];
  if (kept + 1 != nb) PXI_CALL(PXloadBlockStructure(m, kept + 1, rb.data(), cb.data(), type));
  if (nBlock) *nBlock = kept;

  // Orders: block 0 first, then block by block, ascending indices within.
  auto order = [&](const std::vector<int> &blk, int count, int *ord, int *posOut) {
    std::vector<int> idx((size_t)count);
    std::iota(idx.begin(), idx.end(), 0);
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return blk[(size_t)a] < blk[(size_t)b]; });
    for (int q = 0; q < count; ++q) {
      ord[q] = idx[(size_t)q];
      posOut[idx[(size_t)q]] = q;
    }
  };
  order(cb, p.n, colOrder, colPos);
  order(rb, p.m, rowOrder, rowPos);
  return 0;
}

int PXsolveMipBnp(pPXmodel m, int nBlock, char *blockFile, int *status) {
  (void)nBlock;
  (void)blockFile;
  if (status) *status = PX_STATUS_UNKNOWN;
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED) return PXERR_NO_MODEL_LOADED;
  int qc = 0, nlp = 0, nlpobj = 0, cone = 0;
  PXI_CALL(PXgetIntInfo(m, PX_IINFO_NUM_QC_NONZ, &qc));
  PXI_CALL(PXgetIntInfo(m, PX_IINFO_NUM_NLP_NONZ, &nlp));
  PXI_CALL(PXgetIntInfo(m, PX_IINFO_NUM_NLPOBJ_NONZ, &nlpobj));
  PXI_CALL(PXgetIntInfo(m, PX_IINFO_NUM_CONE_NONZ, &cone));
  if (qc > 0 || nlp > 0 || nlpobj > 0 || cone > 0) return PXERR_NOT_SUPPORTED;
  int st = PX_STATUS_UNKNOWN;
  int rc = PXsolveMIP(m, &st);
  if (status) *status = st;
  return rc;
}
