/*
 * Runs the program's single window on GTK and WebKitGTK. create_gtk_backend initialises GTK, start
 * builds the web context, private URI scheme, injected bridge, view and window, and run() drives
 * them through gtk_main. Pages are served from ContentSource on the private scheme. Bridge
 * messages are checked for origin and token before they reach RequestSink, while navigation,
 * context menus and zoom are held in check. Closing goes through try_close so unload handlers run;
 * the window's destruction then waits for web processes to end and for one storage fetch to return
 * before the loop is left.
 */
#include "shell/gtk/gtk_backend.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <csignal>

#include <cstdlib>
#include <memory>
#include <string>

#include "shell/bridge.h"
#include "shell/gtk/context_menu.h"
#include "shell/gtk/gtk_window.h"
#include "shell/gtk/web_processes.h"
#include "shell/gtk/web_view_tuning.h"
#include "shell/loop_release.h"
#include "shell/navigation.h"
#include "shell/uri.h"

namespace nestglow::shell {

namespace {

// Answers a scheme request with a GIO not-found error carrying the text "Not Found.".
void finish_not_found(WebKitURISchemeRequest* request) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not Found.");
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

// Longest wait for the web process to end when the window closes.
constexpr gint64 kStorageFlushLimitUs = 3 * G_USEC_PER_SEC;

// Most of the static on_* members are GLib and WebKit callbacks that receive this object as their
// user data and forward to it; on_decide_policy and on_context_menu ignore it.
class GtkBackend final : public Backend {
 public:
  // A new bridge token is drawn for each backend, and start() builds the injected script from it.
  GtkBackend(ShellConfig config, ContentSource content, RequestSink requests)
      : config_(std::move(config)),
        content_(std::move(content)),
        requests_(std::move(requests)),
        token_(new_bridge_token()) {}

  // Only the context and the data manager are released here; the view and window are not
  // unreferenced by the backend and go with the window's destruction.
  ~GtkBackend() override {
    if (context_ != nullptr) g_object_unref(context_);
    if (data_manager_ != nullptr) g_object_unref(data_manager_);
  }

  void start();

  // Answers only for the configured label and only while the window exists, because
  // on_window_destroyed resets main_window_.
  Window* window(std::string_view label) override {
    return label == config_.window_label && main_window_ ? main_window_.get() : nullptr;
  }

  // A std::string is built because the view needs a NUL-terminated URI, and a string_view need not
  // end in one.
  void load(std::string_view uri) override { webkit_web_view_load_uri(view_, std::string(uri).c_str()); }

  // The length is passed, so the script needs no terminating NUL; no callback is given, so the
  // result and any error are discarded.
  void eval(std::string_view script) override {
    webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
  }

  void post(std::function<void()> work) override;
  void emit(std::string_view channel, const nlohmann::json& payload) override;
  bool open_externally(const std::string& uri) override;
  void write_clipboard_text(const std::string& text) override;

  void choose_folder(std::string_view title, std::function<void(std::optional<std::filesystem::path>)> done) override;
  void choose_files(std::string_view title, const FileFilter& filter,
                    std::function<void(std::vector<std::filesystem::path>)> done) override;

  int run() override;
  void quit(int status) override;

 private:
  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self);
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer);
  static gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer);
  static void on_zoom_changed(WebKitWebView* view, GParamSpec*, gpointer);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
  static gboolean on_web_process_lost(gpointer self);
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_end_signal(gpointer self);
  static void on_view_close(WebKitWebView*, gpointer self);
  static void on_window_destroyed(GtkWidget*, gpointer self);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer self);

  static gboolean on_flush_tick(gpointer self);
  static void on_storage_settled(GObject*, GAsyncResult* result, gpointer self);

  void close_window();
  void flush_storage_and_quit();
  void serve(WebKitURISchemeRequest* request);
  void receive(JSCValue* value, WebKitScriptMessageReply* reply);
  void apply_icons();

  ShellConfig config_;
  ContentSource content_;
  RequestSink requests_;
  std::string token_;

  WebKitWebsiteDataManager* data_manager_ = nullptr;
  WebKitWebContext* context_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GtkWidget* window_ = nullptr;
  std::unique_ptr<GtkShellWindow> main_window_;
  // Set once the page has been asked to close; a later delete event or end signal then takes the
  // immediate path.
  bool closing_ = false;
  bool page_committed_ = false;  // the interface has been shown since the web process last started
  // True only inside run(); a window destroyed outside gtk_main starts no storage flush.
  bool loop_running_ = false;
  // Monotonic time in microseconds after which on_flush_tick stops waiting for web processes.
  gint64 flush_deadline_ = 0;
  // Returned by run(); quit sets it, for example to EXIT_FAILURE when the web process is lost
  // before the first page committed.
  int status_ = 0;
};

void GtkBackend::start() {
  // The application id names the program to the desktop: both parts of the window's WM_CLASS (the
  // desktop entry's StartupWMClass) and, under Wayland, its app id, which is also the desktop entry's name.
  g_set_prgname(config_.application_id.c_str());
  gdk_set_program_class(config_.application_id.c_str());
  g_set_application_name(config_.product_name.c_str());

  // Persistent data and cache go under the configured directories; the manager is kept so that
  // local storage can be fetched at exit.
  data_manager_ = webkit_website_data_manager_new("base-data-directory", config_.data_directory.c_str(),
                                                  "base-cache-directory", config_.cache_directory.c_str(), nullptr);
  context_ = new_tuned_web_context(data_manager_);

  // Requests on the private scheme are served by serve(), and registering the scheme as secure has
  // WebKit treat its pages as secure origins.
  const std::string scheme(kPrivateScheme);
  webkit_web_context_register_uri_scheme(context_, scheme.c_str(), on_scheme_request, this, nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context_),
                                                        scheme.c_str());
  // Automation is enabled only with --automation, and its sessions are then given this same view.
  if (config_.automation) {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(on_automation_started), this);
  }

  WebKitUserContentManager* content_manager = webkit_user_content_manager_new();
  const std::string handler(kBridgeHandler);
  // Registering with a reply lets the page's message resolve with the host's answer, which
  // receive() gives through the kept reply object.
  webkit_user_content_manager_register_script_message_handler_with_reply(content_manager, handler.c_str(), nullptr);
  g_signal_connect(content_manager, ("script-message-with-reply-received::" + handler).c_str(),
                   G_CALLBACK(on_script_message), this);
  // The bridge goes only into top-frame documents of the private origin, before the page's own
  // scripts run, so pages from any other origin never receive the token.
  const std::string origin_pattern = scheme + "://" + std::string(kPrivateHost) + "/*";
  const char* allow_list[] = {origin_pattern.c_str(), nullptr};
  WebKitUserScript* script = webkit_user_script_new(bridge_script(token_).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
  webkit_user_content_manager_add_script(content_manager, script);
  webkit_user_script_unref(script);

  // Developer tools are turned off; the view holds its own references to the settings and content
  // manager, so the local references are dropped.
  WebKitSettings* settings = webkit_settings_new_with_settings("enable-developer-extras", FALSE, nullptr);
  tune_web_view_settings(settings);
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager",
                                       content_manager, "settings", settings, "is-controlled-by-automation",
                                       config_.automation ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  g_object_unref(content_manager);

  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "context-menu", G_CALLBACK(on_context_menu), this);
  g_signal_connect(view_, "notify::zoom-level", G_CALLBACK(on_zoom_changed), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  g_signal_connect(view_, "close", G_CALLBACK(on_view_close), this);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, config_.window_title.c_str());
  gtk_window_set_default_size(window, config_.window_size.width, config_.window_size.height);
  gtk_window_set_resizable(window, TRUE);
  gtk_window_set_decorated(window, TRUE);
  main_window_ = std::make_unique<GtkShellWindow>(window);
  apply_icons();
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_window_destroyed), this);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  gtk_widget_show_all(window_);
  gtk_window_present(window);

  // SIGTERM, SIGINT and SIGHUP are delivered through the main loop rather than an async signal
  // handler, and each one leads to on_end_signal.
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, on_end_signal, this);
}

// The installed icon by its name, which the desktop finds under the same name as the desktop entry's;
// the images compiled into the program where no icon of that name is installed (a program run from its
// build folder).
void GtkBackend::apply_icons() {
  const char* name = config_.application_id.c_str();
  // An installed icon takes precedence; otherwise the compiled-in PNGs are decoded, and any that
  // fail to decode are skipped.
  if (gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), name)) {
    gtk_window_set_default_icon_name(name);
    gtk_window_set_icon_name(GTK_WINDOW(window_), name);
    return;
  }
  GList* icons = nullptr;
  for (const std::string& png : config_.icons) {
    GInputStream* stream = g_memory_input_stream_new_from_data(png.data(), static_cast<gssize>(png.size()), nullptr);
    if (GdkPixbuf* pixbuf = gdk_pixbuf_new_from_stream(stream, nullptr, nullptr)) icons = g_list_append(icons, pixbuf);
    g_object_unref(stream);
  }
  gtk_window_set_default_icon_list(icons);
  gtk_window_set_icon_list(GTK_WINDOW(window_), icons);
  // After both windows' icon lists are set, the list and this function's pixbuf references are
  // freed together.
  g_list_free_full(icons, g_object_unref);
}

// Queues work on the main loop at default priority; the heap copy runs once and is deleted by the
// destroy notify when the source goes away.
void GtkBackend::post(std::function<void()> work) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(work)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void GtkBackend::emit(std::string_view channel, const nlohmann::json& payload) {
  // The script is built now, in the caller, but evaluated later on the loop, and it is skipped
  // once the view is gone or closing has begun.
  post([this, script = event_script(channel, payload)] {
    if (view_ != nullptr && !closing_) eval(script);
  });
}

bool GtkBackend::open_externally(const std::string& uri) {
  // Returns whether GTK could hand the URI to a handler; with no window, the launch has no parent
  // window.
  return gtk_show_uri_on_window(window_ != nullptr ? GTK_WINDOW(window_) : nullptr, uri.c_str(), GDK_CURRENT_TIME,
                                nullptr);
}

void GtkBackend::write_clipboard_text(const std::string& text) {
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
  // Storing asks a clipboard manager to keep the text after the program has exited.
  gtk_clipboard_store(clipboard);
}

void GtkBackend::on_scheme_request(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<GtkBackend*>(self)->serve(request);
}

void GtkBackend::serve(WebKitURISchemeRequest* request) {
  // Any URI off the private origin is answered as not found without consulting the content source.
  if (!is_private_origin(webkit_uri_scheme_request_get_uri(request))) {
    finish_not_found(request);
    return;
  }
  // The request is kept until its answer, which may come after this returns.
  auto held = std::shared_ptr<WebKitURISchemeRequest>(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)),
                                                      [](WebKitURISchemeRequest* kept) { g_object_unref(kept); });
  // Only the path goes to the content source, whose callback may run now or later; an empty answer
  // becomes not found.
  content_(webkit_uri_scheme_request_get_path(request), [held](std::optional<ContentResponse> answer) {
    if (!answer) {
      finish_not_found(held.get());
      return;
    }
    // The stream's bytes point into the ContentResponse itself, so it moves to the heap and is
    // deleted by the GBytes free function once the last holder of the bytes lets go.
    auto* content = new ContentResponse(std::move(*answer));
    GBytes* bytes = g_bytes_new_with_free_func(
        content->bytes.data(), content->bytes.size(), [](gpointer data) { delete static_cast<ContentResponse*>(data); },
        content);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    // Every served answer has status 200 and the media type given by the source.
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    webkit_uri_scheme_response_set_content_type(response, content->media_type.c_str());
    webkit_uri_scheme_request_finish_with_response(held.get(), response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
  });
}

gboolean GtkBackend::on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                       gpointer self) {
  static_cast<GtkBackend*>(self)->receive(value, reply);
  // TRUE tells WebKit the message is handled, and the answer is given through the reply, now or
  // later.
  return TRUE;
}

void GtkBackend::receive(JSCValue* value, WebKitScriptMessageReply* reply) {
  // The answer may come later; it keeps the reply and the script context alive,
  // is given at most once, and lets go of them on the loop's thread only.
  struct Pending {
    // The reply and context fields are declared before `release`, so they are initialised first
    // and the lambda captures pointers that already hold references.
    Pending(WebKitScriptMessageReply* reply, JSCContext* context)
        : reply(webkit_script_message_reply_ref(reply)),
          context(JSC_CONTEXT(g_object_ref(context))),
          release([reply = this->reply, context = this->context] {
            webkit_script_message_reply_unref(reply);
            g_object_unref(context);
          }) {}
    WebKitScriptMessageReply* reply;
    JSCContext* context;
    LoopRelease release;
    bool answered = false;
  };
  auto pending = std::make_shared<Pending>(reply, jsc_value_get_context(value));
  // Only the first answer reaches the page; for example, a handler that sends failure and then
  // success leaves the page with the failure.
  const Respond respond = [pending](Reply answer) {
    if (pending->answered) return;
    pending->answered = true;
    // The answer goes back as a single JavaScript string holding reply_text's JSON.
    JSCValue* text = jsc_value_new_string(pending->context, reply_text(answer).c_str());
    webkit_script_message_reply_return_value(pending->reply, text);
    g_object_unref(text);
  };

  const char* page = view_ != nullptr ? webkit_web_view_get_uri(view_) : nullptr;
  // Messages are honoured only while the view shows a private-origin page and the posted value is
  // a string; anything else gets a failure answer.
  if (page == nullptr || !is_private_origin(page) || !jsc_value_is_string(value)) {
    respond(Reply::failure("Request Not Allowed From This Page."));
    return;
  }
  gchar* text = jsc_value_to_string(value);
  // Token, size and nesting depth are checked by parse_bridge_message, and its error text becomes
  // the failure the page sees.
  auto message = parse_bridge_message(text, token_);
  g_free(text);
  if (auto* error = std::get_if<std::string>(&message)) {
    respond(Reply::failure(*error));
    return;
  }
  const auto& request = std::get<BridgeRequest>(message);
  // Requests are attributed to the configured window label, and respond travels with them, so the
  // handler may answer after this returns.
  requests_(config_.window_label, request.name, request.args, respond);
}

gboolean GtkBackend::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      gpointer) {
  // Response decisions are left to WebKit's default; only navigation and new-window decisions are
  // judged here.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const auto target =
      type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ? NavigationTarget::NewWindow : NavigationTarget::Page;
  // A missing URI is judged as an empty one; returning TRUE marks the decision as already taken
  // here.
  if (decide_navigation(uri != nullptr ? uri : "", target) == NavigationDecision::Load) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

gboolean GtkBackend::on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                                     gpointer) {
  prune_context_menu(menu);
  // Returning TRUE when nothing is left keeps WebKit from showing an empty menu.
  return webkit_context_menu_get_n_items(menu) == 0;
}

void GtkBackend::on_zoom_changed(WebKitWebView* view, GParamSpec*, gpointer) {
  // Any zoom change is undone; setting 1.0 notifies again, but the check ends that second round.
  if (webkit_web_view_get_zoom_level(view) != 1.0) webkit_web_view_set_zoom_level(view, 1.0);
}

void GtkBackend::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // Marks that the interface reached the page at least once, which on_web_process_lost uses to
  // choose between reloading and failing.
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<GtkBackend*>(self)->page_committed_ = true;
}

void GtkBackend::on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
  // Acted on once WebKit has finished handling the loss.
  g_idle_add(on_web_process_lost, self);
}

// A web process that ends before the interface was ever shown means the web
// view cannot run here, and the program ends with a failure status. One that
// ends later (a crash, too much memory) is followed by loading the interface
// again, which reads its records back from the device store.
gboolean GtkBackend::on_web_process_lost(gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  // Once the window has been destroyed, there is nothing left to reload or quit.
  if (backend->view_ == nullptr) return G_SOURCE_REMOVE;
  if (backend->page_committed_) {
    // Cleared before reloading, so a process that dies again before the reload commits ends the
    // program.
    backend->page_committed_ = false;
    webkit_web_view_load_uri(backend->view_, std::string(kEntryUri).c_str());
  } else {
    backend->quit(EXIT_FAILURE);
  }
  return G_SOURCE_REMOVE;
}

gboolean GtkBackend::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  // Once closing has begun, returning FALSE lets GTK's default handling destroy the window; the
  // first request returns TRUE and is passed to the page instead.
  if (backend->closing_) return FALSE;
  backend->close_window();
  return TRUE;
}

// Asked to end: the window closes the way it does when the user closes it,
// so the page's unload handlers run and its storage reaches the disk.
gboolean GtkBackend::on_end_signal(gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  // G_SOURCE_CONTINUE keeps the handler installed, so a later signal can still force the close.
  if (backend->window_ == nullptr) return G_SOURCE_CONTINUE;
  if (backend->closing_) {
    // A signal that arrives while the page is still closing destroys the window without waiting
    // any longer.
    gtk_widget_destroy(backend->window_);
  } else {
    backend->close_window();
  }
  return G_SOURCE_CONTINUE;
}

// First asks the page, so its unload handlers run; a second request while the
// page has not answered closes at once.
void GtkBackend::close_window() {
  // closing_ is set first, so a delete event or signal arriving before the page answers takes the
  // immediate path.
  closing_ = true;
  webkit_web_view_try_close(view_);
}

void GtkBackend::on_view_close(WebKitWebView*, gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  // WebKit asks for the close once the page has agreed, and destroying the window leads to
  // on_window_destroyed.
  if (backend->window_ != nullptr) gtk_widget_destroy(backend->window_);
}

void GtkBackend::on_window_destroyed(GtkWidget*, gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  // Every pointer to the destroyed widgets is cleared, so later callbacks and posted work see the
  // window as gone.
  backend->window_ = nullptr;
  backend->view_ = nullptr;
  backend->main_window_.reset();
  // Outside the loop there is nothing to keep running, so no flush is started.
  if (backend->loop_running_) backend->flush_storage_and_quit();
}

// The page's unload handlers run as its view goes away, and their
// localStorage writes travel from the web process to the network process,
// which stores them. Ending the program at once can cut that short (a large
// write made in "pagehide" is lost every time), so the loop keeps running
// until the web process has ended; one storage round trip to the network
// process then lets it finish what it received before the program exits.
void GtkBackend::flush_storage_and_quit() {
  // Polls every 20 ms; for example, if web processes are still running after 3 s, the deadline
  // ends the wait.
  flush_deadline_ = g_get_monotonic_time() + kStorageFlushLimitUs;
  g_timeout_add(20, on_flush_tick, this);
}

gboolean GtkBackend::on_flush_tick(gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  // Keeps waiting only while web processes remain and the deadline has not passed.
  if (running_web_processes() > 0 && g_get_monotonic_time() < backend->flush_deadline_) return G_SOURCE_CONTINUE;
  // The fetch is a round trip through the network process; its answer is what ends the loop.
  webkit_website_data_manager_fetch(backend->data_manager_, WEBKIT_WEBSITE_DATA_LOCAL_STORAGE, nullptr,
                                    on_storage_settled, backend);
  return G_SOURCE_REMOVE;
}

void GtkBackend::on_storage_settled(GObject* manager, GAsyncResult* result, gpointer) {
  // The fetched records are not used and are freed; gtk_main_quit then makes run() return status_.
  GList* records = webkit_website_data_manager_fetch_finish(WEBKIT_WEBSITE_DATA_MANAGER(manager), result, nullptr);
  g_list_free_full(records, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
  gtk_main_quit();
}

void GtkBackend::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  // Gives the automation driver the product name and three-part version from the configuration.
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, backend->config_.product_name.c_str());
  webkit_application_info_set_version(info, backend->config_.version[0], backend->config_.version[1],
                                      backend->config_.version[2]);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // Each web view the session asks for is answered with the one existing view.
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), self);
}

WebKitWebView* GtkBackend::on_automation_create_view(WebKitAutomationSession*, gpointer self) {
  // Hands back the existing view rather than creating a new one; this is null once the window is
  // gone.
  return static_cast<GtkBackend*>(self)->view_;
}

void GtkBackend::choose_folder(std::string_view title, std::function<void(std::optional<std::filesystem::path>)> done) {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(std::string(title).c_str(), GTK_WINDOW(window_),
                                                              GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  // The callback lives on the heap for the signal connection and is deleted by the closure notify
  // when that connection is dropped.
  auto* callback = new std::function<void(std::optional<std::filesystem::path>)>(std::move(done));
  g_signal_connect_data(
      chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer data) {
        auto* finish = static_cast<std::function<void(std::optional<std::filesystem::path>)>*>(data);
        std::optional<std::filesystem::path> folder;
        // Cancelling, or a choice with no local path, gives an empty optional.
        if (response == GTK_RESPONSE_ACCEPT) {
          if (gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            folder = std::filesystem::path(path);
            g_free(path);
          }
        }
        (*finish)(std::move(folder));
        // The handler drops the chooser's creation reference, so the chooser goes away after its
        // single answer, taking the connection and callback with it.
        g_object_unref(dialog);
      }),
      callback,
      +[](gpointer data, GClosure*) {
        delete static_cast<std::function<void(std::optional<std::filesystem::path>)>*>(data);
      },
      GConnectFlags{});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

void GtkBackend::choose_files(std::string_view title, const FileFilter& filter,
                              std::function<void(std::vector<std::filesystem::path>)> done) {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(std::string(title).c_str(), GTK_WINDOW(window_),
                                                              GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  // Several files may be picked, and only local ones, so each entry is a filesystem path.
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), TRUE);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
  GtkFileFilter* offered = gtk_file_filter_new();
  gtk_file_filter_set_name(offered, filter.name.c_str());
  // Media types and patterns join one filter, so a file that matches either of them is offered.
  for (const auto& type : filter.media_types) gtk_file_filter_add_mime_type(offered, type.c_str());
  for (const auto& pattern : filter.patterns) gtk_file_filter_add_pattern(offered, pattern.c_str());
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), offered);
  using Done = std::function<void(std::vector<std::filesystem::path>)>;
  g_signal_connect_data(
      chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer data) {
        std::vector<std::filesystem::path> files;
        // Cancelling gives an empty list.
        if (response == GTK_RESPONSE_ACCEPT) {
          GSList* chosen = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
          for (GSList* entry = chosen; entry != nullptr; entry = entry->next) {
            files.emplace_back(static_cast<const char*>(entry->data));
          }
          g_slist_free_full(chosen, g_free);
        }
        (*static_cast<Done*>(data))(std::move(files));
        g_object_unref(dialog);
      }),
      new Done(std::move(done)), +[](gpointer data, GClosure*) { delete static_cast<Done*>(data); }, GConnectFlags{});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

int GtkBackend::run() {
  // The flag spans gtk_main, so on_window_destroyed knows whether the storage flush should run.
  loop_running_ = true;
  gtk_main();
  loop_running_ = false;
  return status_;
}

void GtkBackend::quit(int status) {
  // Records the status, then destroys the window, which passes through the storage flush to
  // gtk_main_quit; if the window is already gone, only the status changes.
  status_ = status;
  if (window_ != nullptr) gtk_widget_destroy(window_);
}

}  // namespace

std::unique_ptr<Backend> create_gtk_backend(int* argc, char*** argv, ShellConfig config, ContentSource content,
                                            RequestSink requests) {
  if (!config.automation) {
    // WebKit offers its pages to remote inspectors when these are set; only
    // automation, which needs them, may keep them. Cleared while the program
    // has no other threads yet.
    g_unsetenv("WEBKIT_INSPECTOR_SERVER");
    g_unsetenv("WEBKIT_INSPECTOR_HTTP_SERVER");
  }
  // Returns null when GTK cannot initialise, for example when no display can be opened.
  if (!gtk_init_check(argc, argv)) return nullptr;
  auto backend = std::make_unique<GtkBackend>(std::move(config), std::move(content), std::move(requests));
  backend->start();
  return backend;
}

}  // namespace nestglow::shell
