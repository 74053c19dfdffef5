// Feeds arbitrary bytes to the catalogue reader and the country names reader.
// Neither may crash, hang or read outside its buffer, and every row they
// report must be readable.
#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    auto store = std::make_unique<RowStore>();
    const CatalogueParseResult result = ParseCatalogue(bytes, *store);
    if (result.rows != store->size())
        __builtin_trap();
    ReadCatalogueHeader(bytes);
    StartsWithCatalogueHeader(bytes);

    OrganizationModel model;
    model.reset(std::move(store));
    // A second copy appended behind the first, as a reload without clearing.
    auto again = std::make_unique<RowStore>();
    ParseCatalogue(bytes, *again);
    model.appendRows(std::move(again));
    for (int r = 0; r < model.count(); ++r) {
        for (int c = 0; c < OrganizationModel::ColumnCount; ++c)
            (void)model.cell(r, c);
    }
    CountryMenuEntries(model);
    if (size > 0) {
        const QString needle = QString::fromLatin1(bytes.left(4));
        model.findMatch(needle, OrganizationModel::AnySubItem, OrganizationModel::MatchKind::Prefix);
        model.findMatch(needle, OrganizationModel::ColOrganization, OrganizationModel::MatchKind::Contains);
        model.findText(needle);
    }

    ParseCountryNames(bytes, QStringLiteral("varnow"));
    return 0;
}
