/*
 * Runs the server as a program of its own. main reads the options and passes them to Serve, which
 * builds the core, puts a listener in front of it, raises the limit on open files and runs until
 * the listener stops. Errors thrown on the way end in one line on the error stream and status 1.
 */
#include "base/Build.hpp"
#include "server/Core.hpp"
#include "server/network/Listener.hpp"

#include <CLI/CLI.hpp>
#include <sys/resource.h>

#include <iostream>

namespace
{
using namespace Ferrowind;

/// Every player holds up to three connections, and the usual allowance is 1,024 files. Returns what it got.
rlim_t AllowManyConnections()
{
    // Raises the soft limit to the hard one, which needs no privilege: 1,024 of 524,288 becomes
    // 524,288. The limit is read again at the end so that the result is the one in force even if
    // raising it failed.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur;
}

// The core is declared before the listener that uses it, and so outlives it. configFile is empty
// when --config was not given.
void Serve(const std::filesystem::path& dataFolder, const std::filesystem::path& configFile,
           const Server::ListenerOptions& options)
{
    Server::Core core({.dataFolder = dataFolder,
                       .contentFolder = Build::ContentFolder(),
                       .settings = Server::Settings::Load(Build::ContentFolder(), configFile),
                       .clock = SystemTime,
                       .seed = Random::FreshSeed()});
    Server::Listener listener(core, options);
    // The reference makes the assignment change the core's own settings. It has to wait for the
    // listener, whose URL stands in when no public address is set; with port 0 the port is not
    // known earlier.
    if (std::string& publicAddress = core.Shared().settings.publicAddress; publicAddress.empty())
        publicAddress = listener.Url();

    const rlim_t files = AllowManyConnections();
    std::cout << "open files allowed: " << (files == RLIM_INFINITY ? "no limit" : std::to_string(files)) << '\n';
    listener.StopOnSignals();
    // Flushed because Run comes next, and output into a pipe would otherwise sit in the buffer
    // while the server runs.
    std::cout << "listening on " << listener.Url() << '\n' << std::flush;
    listener.Run();
}
}

int main(int argc, char** argv)
{
    try
    {
        std::string dataFolder;
        std::string configFile;
        Server::ListenerOptions options;

        CLI::App arguments("The server of Dodu.");
        arguments.add_option("--data", dataFolder, "The folder of the database and the outbox")->required();
        arguments.add_option("--listen", options.address, "Address and port; port 0 picks a free one")
            ->capture_default_str();
        arguments.add_option("--config", configFile, "Settings that replace the shipped ones")
            ->check(CLI::ExistingFile);
        auto* certificate =
            arguments.add_option("--cert", options.certificateFile, "The TLS certificate chain, as PEM");
        auto* key = arguments.add_option("--key", options.keyFile, "Its private key, as PEM");
        // Either option without the other is a parse error, while leaving out both is accepted.
        certificate->needs(key);
        key->needs(certificate);
        CLI11_PARSE(arguments, argc, argv);

        Serve(dataFolder, configFile, options);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "dodu-server: " << error.what() << '\n';
        return 1;
    }
}
