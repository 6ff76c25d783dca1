#include "frame/scan_messages.h"

#include "base/notice.h"
#include "base/output_file.h"
#include "base/text.h"

namespace vintara {

void show_background_qtl(const QtlRecord& qtl) {
    print("\n Chrom %d, Marker %d, Trait %d", qtl.chrom, qtl.marker, qtl.trait);
}

void report_failed_fit() {
    print("\nBailing out of ECM algorithm...");
}

void note_failed_fits(const MarkerNode& node, double offset, int count) {
    if (count == 0) return;
    note_trouble("fits that failed, and whose likelihood ratio counts as -666",
                 formatted("chromosome %d, marker %d, position %.4f", node.chrom, node.marker,
                           node.position + offset),
                 count);
}

}  // namespace vintara
