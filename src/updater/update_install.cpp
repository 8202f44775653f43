#include "updater/update_install.h"

#include "updater/https_fetch.h"
#include "updater/minisign.h"
#include "updater/program_swap.h"

namespace nestglow::updater {

namespace {

constexpr long kDownloadTimeoutMs = 10L * 60 * 1000;

}  // namespace

std::optional<std::string> install_update(const PlatformEntry& entry, const InstallSource& source,
                                          const std::filesystem::path& program, DownloadProgress on_progress) {
    const auto key = parse_public_key(source.public_key);
    if (!key) return std::string(kInstallFailed);
    const FetchAnswer download = https_get(FetchRequest{entry.url, "application/octet-stream", kDownloadTimeoutMs,
                                                        kMaxDownloadBytes, source.ca_file, std::move(on_progress)});
    if (download.error || download.status < 200 || download.status > 299) return std::string(kInstallFailed);
    if (verify_signature(*key, entry.signature, download.body) != SignatureCheck::Verified) {
        return std::string(kInstallFailed);
    }
    const auto new_program = program_from_download(download.body, program.filename().string());
    if (!new_program) return std::string(kInstallFailed);
    return replace_program_file(program, *new_program);
}

}  // namespace nestglow::updater
