<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Zelto</name>
    <message>
        <source>Search Results</source>
        <translation>Search Results</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>Device ID</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>username</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>device_id</source>
        <translation>Device ID</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>clear_all</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>deselect_all</source>
        <translation>Deselect All</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>reload</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>users</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>select_all</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>searching</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>success</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>copied_to_clipboard</source>
        <translation>Copied to clipboard</translation>
    </message>
    <message>
        <source>update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>coming_soon</source>
        <translation>Coming Soon</translation>
    </message>
    <message>
        <source>app_title</source>
        <translation>ZELTO PLAYER</translation>
    </message>
    <message>
        <source>legal_disclaimer_title</source>
        <translation>Legal Disclaimer</translation>
    </message>
    <message>
        <source>legal_disclaimer_content</source>
        <translation>Zelto Player is strictly a media player application:
• It does not contain, provide, or distribute any media content.
• Users must provide their own content legally.
• Zelto Player has no affiliation with any third-party providers.
• Users are solely responsible for the content they access.</translation>
    </message>
    <message>
        <source>i_agree</source>
        <translation>I Agree</translation>
    </message>
    <message>
        <source>splash_disclaimer_bottom</source>
        <translation>Zelto Player is strictly a media player and provides no content.</translation>
    </message>
    <message>
        <source>demo_mode</source>
        <translation>Demo Mode</translation>
    </message>
    <message>
        <source>demo_mode_title</source>
        <translation>Instant Demo Mode</translation>
    </message>
    <message>
        <source>demo_mode_desc</source>
        <translation>Explore the player, live streams, and open-source movies (Creative Commons) instantly without entering any credentials or subscription.</translation>
    </message>
    <message>
        <source>live_demo_channels</source>
        <translation>Live Demo Channels</translation>
    </message>
    <message>
        <source>open_source_movies</source>
        <translation>Open Source Movies</translation>
    </message>
    <message>
        <source>hls_high_quality</source>
        <translation>High Quality HLS</translation>
    </message>
    <message>
        <source>start_demo_now</source>
        <translation>Start Demo Now</translation>
    </message>
    <message>
        <source>start_demo</source>
        <translation>Start Demo</translation>
    </message>
    <message>
        <source>user_add_failed</source>
        <translation>Failed to add user</translation>
    </message>
    <message>
        <source>user_added</source>
        <translation>User added successfully</translation>
    </message>
    <message>
        <source>user_update_failed</source>
        <translation>Failed to update user</translation>
    </message>
    <message>
        <source>user_updated</source>
        <translation>User updated successfully</translation>
    </message>
    <message>
        <source>user_delete_failed</source>
        <translation>Failed to delete user</translation>
    </message>
    <message>
        <source>user_deleted</source>
        <translation>User deleted successfully</translation>
    </message>
    <message>
        <source>stream_format</source>
        <translation>Stream Format</translation>
    </message>
    <message>
        <source>confirm_delete</source>
        <translation>Confirm Delete</translation>
    </message>
    <message>
        <source>delete_user_confirmation</source>
        <translation>Are you sure you want to delete user "@name"?</translation>
    </message>
    <message>
        <source>users_list</source>
        <translation>Users List</translation>
    </message>
    <message>
        <source>playlist_name_hint</source>
        <translation>Playlist Name</translation>
    </message>
    <message>
        <source>server_url_hint</source>
        <translation>Server URL</translation>
    </message>
    <message>
        <source>username_hint</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>password_hint</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>login_button</source>
        <translation>LOGIN</translation>
    </message>
    <message>
        <source>switch_user</source>
        <translation>Switch User</translation>
    </message>
    <message>
        <source>device_id_label</source>
        <translation>Device ID:</translation>
    </message>
    <message>
        <source>login_failed_or_expired</source>
        <translation>Login failed or expired</translation>
    </message>
    <message>
        <source>edit_user</source>
        <translation>Edit User</translation>
    </message>
    <message>
        <source>add_source</source>
        <translation>Add Source</translation>
    </message>
    <message>
        <source>m3u_url_hint</source>
        <translation>M3U URL</translation>
    </message>
    <message>
        <source>m3u_file_path</source>
        <translation>M3U File Path</translation>
    </message>
    <message>
        <source>invalid_server_url</source>
        <translation>Server URL must start with http:// or https://</translation>
    </message>
    <message>
        <source>invalid_m3u_url</source>
        <translation>M3U URL must start with http:// or https://</translation>
    </message>
    <message>
        <source>user_saved_successfully</source>
        <translation>User saved successfully</translation>
    </message>
    <message>
        <source>no_users</source>
        <translation>No Users</translation>
    </message>
    <message>
        <source>protected_account</source>
        <translation>Protected Account</translation>
    </message>
    <message>
        <source>local_file</source>
        <translation>Local File</translation>
    </message>
    <message>
        <source>free_content</source>
        <translation>Free Content</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Video Settings</translation>
    </message>
    <message>
        <source>Open Local File</source>
        <translation>Open Local File</translation>
    </message>
    <message>
        <source>Open Network Stream</source>
        <translation>Open Network Stream</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Playback Speed</translation>
    </message>
    <message>
        <source>Audio Tracks</source>
        <translation>Audio Tracks</translation>
    </message>
    <message>
        <source>Video Tracks</source>
        <translation>Video Tracks</translation>
    </message>
    <message>
        <source>Download Tips</source>
        <translation>Download Tips</translation>
    </message>
    <message>
        <source>No subtitles found</source>
        <translation>No subtitles found</translation>
    </message>
    <message>
        <source>Failed to search subtitles</source>
        <translation>Failed to search subtitles</translation>
    </message>
    <message>
        <source>Search Subtitles</source>
        <translation>Search Subtitles</translation>
    </message>
    <message>
        <source>Movie or Episode name...</source>
        <translation>Movie or Episode name...</translation>
    </message>
    <message>
        <source>Search Online</source>
        <translation>Search Online</translation>
    </message>
    <message>
        <source>Open Local Subtitle</source>
        <translation>Open Local Subtitle</translation>
    </message>
    <message>
        <source>API Key Settings</source>
        <translation>API Key Settings</translation>
    </message>
    <message>
        <source>Disable Subtitles</source>
        <translation>Disable Subtitles</translation>
    </message>
    <message>
        <source>Enable Subtitles</source>
        <translation>Enable Subtitles</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Font Size</translation>
    </message>
    <message>
        <source>Sync Delay</source>
        <translation>Sync Delay</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Text Color</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Translucent</source>
        <translation>Translucent</translation>
    </message>
    <message>
        <source>Solid Black</source>
        <translation>Solid Black</translation>
    </message>
    <message>
        <source>Enter Video URL</source>
        <translation>Enter Video URL</translation>
    </message>
    <message>
        <source>Failed to pick video file</source>
        <translation>Failed to pick video file</translation>
    </message>
    <message>
        <source>Failed to pick subtitle file</source>
        <translation>Failed to pick subtitle file</translation>
    </message>
    <message>
        <source>The file picker could not open.</source>
        <translation>The file picker could not open.</translation>
    </message>
    <message>
        <source>The folder picker could not open.</source>
        <translation>The folder picker could not open.</translation>
    </message>
    <message>
        <source>Failed to play video from URL:</source>
        <translation>Failed to play video from URL:</translation>
    </message>
    <message>
        <source>Choose subtitles with high download count</source>
        <translation>Choose subtitles with high download count</translation>
    </message>
    <message>
        <source>If 404 error occurs, try another subtitle</source>
        <translation>If 404 error occurs, try another subtitle</translation>
    </message>
    <message>
        <source>Some files may be temporarily unavailable</source>
        <translation>Some files may be temporarily unavailable</translation>
    </message>
    <message>
        <source>Add API key in settings for better results</source>
        <translation>Add API key in settings for better results</translation>
    </message>
    <message>
        <source>Subtitle Settings</source>
        <translation>Subtitle Settings</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Subtitles</translation>
    </message>
    <message>
        <source>episode</source>
        <translation>Episode</translation>
    </message>
    <message>
        <source>auto_play_next</source>
        <translation>Auto Play Next</translation>
    </message>
    <message>
        <source>play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>next_episode_countdown</source>
        <translation>Next Episode in 5...4...3...2...1...</translation>
    </message>
    <message>
        <source>next_episode</source>
        <translation>Next Episode</translation>
    </message>
    <message>
        <source>previous_episode</source>
        <translation>Previous Episode</translation>
    </message>
    <message>
        <source>next_channel</source>
        <translation>Next Channel</translation>
    </message>
    <message>
        <source>previous_channel</source>
        <translation>Previous Channel</translation>
    </message>
    <message>
        <source>pip</source>
        <translation>Picture in Picture</translation>
    </message>
    <message>
        <source>cast_to_tv</source>
        <translation>Cast to TV</translation>
    </message>
    <message>
        <source>reconnecting</source>
        <translation>Reconnecting...</translation>
    </message>
    <message>
        <source>streaming</source>
        <translation>Streaming</translation>
    </message>
    <message>
        <source>play_button</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>hide_overlay</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>search_results_for</source>
        <translation>Search Results for</translation>
    </message>
    <message>
        <source>size_label</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>hardware_decoding</source>
        <translation>Hardware Decoding</translation>
    </message>
    <message>
        <source>subtitle_preview</source>
        <translation>This is a subtitle preview</translation>
    </message>
    <message>
        <source>resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>clipboard_empty</source>
        <translation>Clipboard is empty</translation>
    </message>
    <message>
        <source>all_credentials_cleared</source>
        <translation>All credentials cleared</translation>
    </message>
    <message>
        <source>failed_to_clear_credentials</source>
        <translation>Failed to clear credentials</translation>
    </message>
    <message>
        <source>could_not_open_website</source>
        <translation>Could not open website</translation>
    </message>
    <message>
        <source>subtitle_credentials</source>
        <translation>Subtitle Credentials</translation>
    </message>
    <message>
        <source>why_need_all_three</source>
        <translation>Why need all three?</translation>
    </message>
    <message>
        <source>save_credentials</source>
        <translation>Save Credentials</translation>
    </message>
    <message>
        <source>clear_all_credentials</source>
        <translation>Clear All Credentials</translation>
    </message>
    <message>
        <source>recovering_stream</source>
        <translation>Recovering stream...</translation>
    </message>
    <message>
        <source>fixing_video</source>
        <translation>Fixing Video</translation>
    </message>
    <message>
        <source>switching_to_mp4</source>
        <translation>Switching to mp4 to attempt playback...</translation>
    </message>
    <message>
        <source>cannot_fix</source>
        <translation>Cannot Fix</translation>
    </message>
    <message>
        <source>not_mkv_format</source>
        <translation>This format is not mkv or cannot be fixed.</translation>
    </message>
    <message>
        <source>fix_black_screen</source>
        <translation>Fix Black Screen</translation>
    </message>
    <message>
        <source>unsupported</source>
        <translation>Unsupported</translation>
    </message>
    <message>
        <source>lg_subtitles_hint</source>
        <translation>On LG TVs, please use the Subtitles button on your TV remote to change subtitles.</translation>
    </message>
    <message>
        <source>lg_audio_hint</source>
        <translation>On LG TVs, please use the Audio settings on your TV remote to change the audio track.</translation>
    </message>
    <message>
        <source>download_action</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>download_not_supported_tv</source>
        <translation>Downloading is not supported on Smart TVs.</translation>
    </message>
    <message>
        <source>favorites</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>favorite_channels</source>
        <translation>Favorite Channels</translation>
    </message>
    <message>
        <source>categories</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>no_results_for</source>
        <translation>No results for</translation>
    </message>
    <message>
        <source>no_channels</source>
        <translation>No channels</translation>
    </message>
    <message>
        <source>no_categories</source>
        <translation>No categories</translation>
    </message>
    <message>
        <source>hold_ok_to_favorite</source>
        <translation>Hold OK to Favorite</translation>
    </message>
    <message>
        <source>live</source>
        <translation>LIVE</translation>
    </message>
    <message>
        <source>change_channel</source>
        <translation>↑ ↓ Change Channel</translation>
    </message>
    <message>
        <source>live_tv</source>
        <translation>LIVE TV</translation>
    </message>
    <message>
        <source>live_badge</source>
        <translation>LIVE</translation>
    </message>
    <message>
        <source>live_channels_title</source>
        <translation>Live Channels</translation>
    </message>
    <message>
        <source>select_channel_to_play</source>
        <translation>Select a channel to play</translation>
    </message>
    <message>
        <source>rating</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>play_trailer</source>
        <translation>Play Trailer</translation>
    </message>
    <message>
        <source>seasons</source>
        <translation>Seasons</translation>
    </message>
    <message>
        <source>episodes</source>
        <translation>Episodes</translation>
    </message>
    <message>
        <source>watchlist</source>
        <translation>Watchlist</translation>
    </message>
    <message>
        <source>no_content_available</source>
        <translation>No content available</translation>
    </message>
    <message>
        <source>season</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>similar_content</source>
        <translation>Similar Content</translation>
    </message>
    <message>
        <source>no_description_available</source>
        <translation>No description available</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Movies</translation>
    </message>
    <message>
        <source>episode_no</source>
        <translation>Episode #</translation>
    </message>
    <message>
        <source>filter_all</source>
        <translation>All</translation>
    </message>
    <message>
        <source>filter_5_stars</source>
        <translation>5 Stars</translation>
    </message>
    <message>
        <source>filter_4_stars</source>
        <translation>4 Stars</translation>
    </message>
    <message>
        <source>filter_3_stars</source>
        <translation>3 Stars</translation>
    </message>
    <message>
        <source>filter_2_stars</source>
        <translation>2 Stars</translation>
    </message>
    <message>
        <source>filter_1_star</source>
        <translation>1 Star</translation>
    </message>
    <message>
        <source>movies</source>
        <translation>MOVIES</translation>
    </message>
    <message>
        <source>series</source>
        <translation>SERIES</translation>
    </message>
    <message>
        <source>silent_preview</source>
        <translation>Muted</translation>
    </message>
    <message>
        <source>no_recently_watched</source>
        <translation>No recently watched items</translation>
    </message>
    <message>
        <source>seasons_and_episodes</source>
        <translation>Seasons &amp; Episodes</translation>
    </message>
    <message>
        <source>remove_watchlist</source>
        <translation>Remove from Watchlist</translation>
    </message>
    <message>
        <source>Search categories...</source>
        <translation>Search categories...</translation>
    </message>
    <message>
        <source>No categories</source>
        <translation>No categories</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Hide/Show Sidebar</source>
        <translation>Hide/Show Sidebar</translation>
    </message>
    <message>
        <source>Search movies &amp; series...</source>
        <translation>Search movies &amp; series...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>No results found</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>Enter PIN</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>top_navigation_bar</source>
        <translation>Top Navigation Bar</translation>
    </message>
    <message>
        <source>smart_preview_resume</source>
        <translation>Smart Preview Resume</translation>
    </message>
    <message>
        <source>parental_control</source>
        <translation>Parental Control</translation>
    </message>
    <message>
        <source>home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>general_settings</source>
        <translation>General Settings</translation>
    </message>
    <message>
        <source>change_language</source>
        <translation>Change Language</translation>
    </message>
    <message>
        <source>hide_categories</source>
        <translation>Hide Categories</translation>
    </message>
    <message>
        <source>subtitle_settings</source>
        <translation>Subtitle Settings</translation>
    </message>
    <message>
        <source>live_layout</source>
        <translation>Live Layout</translation>
    </message>
    <message>
        <source>home_favorites</source>
        <translation>Home Favorites</translation>
    </message>
    <message>
        <source>live_initialization</source>
        <translation>Live Initialization</translation>
    </message>
    <message>
        <source>continue_watching</source>
        <translation>Continue Watching</translation>
    </message>
    <message>
        <source>ads_banner</source>
        <translation>Ads Banner</translation>
    </message>
    <message>
        <source>content_filtering</source>
        <translation>Content Filtering</translation>
    </message>
    <message>
        <source>manage_parental_controls</source>
        <translation>Manage Parental Controls</translation>
    </message>
    <message>
        <source>locked_categories</source>
        <translation>Locked Categories</translation>
    </message>
    <message>
        <source>account_information</source>
        <translation>Account Information</translation>
    </message>
    <message>
        <source>actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>clear_cache</source>
        <translation>Clear Cache</translation>
    </message>
    <message>
        <source>clear_watch_lists</source>
        <translation>Clear Watch Lists</translation>
    </message>
    <message>
        <source>logout</source>
        <translation>Logout</translation>
    </message>
    <message>
        <source>expiry_date</source>
        <translation>Expiry Date</translation>
    </message>
    <message>
        <source>remaining_days</source>
        <translation>Remaining Days</translation>
    </message>
    <message>
        <source>select_language</source>
        <translation>Select Language</translation>
    </message>
    <message>
        <source>profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>radio</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>recommendations</source>
        <translation>Recommendations</translation>
    </message>
    <message>
        <source>english</source>
        <translation>English</translation>
    </message>
    <message>
        <source>External Video</source>
        <translation>External Video</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>background_color</source>
        <translation>Background Color</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>not_set</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>no_categories_found</source>
        <translation>No categories found</translation>
    </message>
    <message>
        <source>select_folder</source>
        <translation>Select Folder</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>attach_image</source>
        <translation>Attach Image</translation>
    </message>
    <message>
        <source>image_size</source>
        <translation>Image Size</translation>
    </message>
    <message>
        <source>send_feedback</source>
        <translation>Send Feedback</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>General Settings</translation>
    </message>
    <message>
        <source>Configure playback and app behaviors</source>
        <translation>Configure playback and app behaviors</translation>
    </message>
    <message>
        <source>UI Scale (Resolution)</source>
        <translation>UI Scale (Resolution)</translation>
    </message>
    <message>
        <source>60% (Very Small)</source>
        <translation>60% (Very Small)</translation>
    </message>
    <message>
        <source>80% (Small)</source>
        <translation>80% (Small)</translation>
    </message>
    <message>
        <source>100% (Default)</source>
        <translation>100% (Default)</translation>
    </message>
    <message>
        <source>120% (Large)</source>
        <translation>120% (Large)</translation>
    </message>
    <message>
        <source>150% (Very Large)</source>
        <translation>150% (Very Large)</translation>
    </message>
    <message>
        <source>Stream Format</source>
        <translation>Stream Format</translation>
    </message>
    <message>
        <source>Toggle Continue Watching</source>
        <translation>Toggle Continue Watching</translation>
    </message>
    <message>
        <source>Show continue watching section</source>
        <translation>Show continue watching section</translation>
    </message>
    <message>
        <source>toggle_recommendations</source>
        <translation>Toggle Recommendations</translation>
    </message>
    <message>
        <source>Hardware Decoding</source>
        <translation>Hardware Decoding</translation>
    </message>
    <message>
        <source>Enable hardware acceleration</source>
        <translation>Enable hardware acceleration</translation>
    </message>
    <message>
        <source>Auto-play Next</source>
        <translation>Auto-play Next</translation>
    </message>
    <message>
        <source>Automatically play next episode</source>
        <translation>Automatically play next episode</translation>
    </message>
    <message>
        <source>EPG Time Shift</source>
        <translation>EPG Time Shift</translation>
    </message>
    <message>
        <source>Shift EPG time (Hours)</source>
        <translation>Shift EPG time (Hours)</translation>
    </message>
    <message>
        <source>Advanced TMDB Filters</source>
        <translation>Advanced TMDB Filters</translation>
    </message>
    <message>
        <source>Enable local DB for advanced category filtering</source>
        <translation>Enable local DB for advanced category filtering</translation>
    </message>
    <message>
        <source>Network Compatibility Mode</source>
        <translation>Network Compatibility Mode</translation>
    </message>
    <message>
        <source>Enable this if you have trouble loading data</source>
        <translation>Enable this if you have trouble loading data</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Language Settings</translation>
    </message>
    <message>
        <source>Choose your preferred language</source>
        <translation>Choose your preferred language</translation>
    </message>
    <message>
        <source>Adjust subtitle appearance</source>
        <translation>Adjust subtitle appearance</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Background Color</translation>
    </message>
    <message>
        <source>Content Filtering</source>
        <translation>Content Filtering</translation>
    </message>
    <message>
        <source>Filter channels and media by keywords</source>
        <translation>Filter channels and media by keywords</translation>
    </message>
    <message>
        <source>Hide Categories</source>
        <translation>Hide Categories</translation>
    </message>
    <message>
        <source>Select categories to hide</source>
        <translation>Select categories to hide</translation>
    </message>
    <message>
        <source>Hide All</source>
        <translation>Hide All</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Show All</translation>
    </message>
    <message>
        <source>Lock All</source>
        <translation>Lock All</translation>
    </message>
    <message>
        <source>Unlock All</source>
        <translation>Unlock All</translation>
    </message>
    <message>
        <source>Parental Control</source>
        <translation>Parental Control</translation>
    </message>
    <message>
        <source>Configure PIN and lock categories</source>
        <translation>Configure PIN and lock categories</translation>
    </message>
    <message>
        <source>PIN Protection</source>
        <translation>PIN Protection</translation>
    </message>
    <message>
        <source>Current PIN</source>
        <translation>Current PIN</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Change PIN</translation>
    </message>
    <message>
        <source>Locked Categories</source>
        <translation>Locked Categories</translation>
    </message>
    <message>
        <source>Enter New PIN</source>
        <translation>Enter New PIN</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>Storage &amp; Cache</source>
        <translation>Storage &amp; Cache</translation>
    </message>
    <message>
        <source>Manage application storage</source>
        <translation>Manage application storage</translation>
    </message>
    <message>
        <source>Clear Live TV Cache</source>
        <translation>Clear Live TV Cache</translation>
    </message>
    <message>
        <source>Optimize live channels speed</source>
        <translation>Optimize live channels speed</translation>
    </message>
    <message>
        <source>Clear Movies Cache</source>
        <translation>Clear Movies Cache</translation>
    </message>
    <message>
        <source>Optimize VOD speed</source>
        <translation>Optimize VOD speed</translation>
    </message>
    <message>
        <source>Clear Series Cache</source>
        <translation>Clear Series Cache</translation>
    </message>
    <message>
        <source>Optimize series speed</source>
        <translation>Optimize series speed</translation>
    </message>
    <message>
        <source>Clear Watch Lists</source>
        <translation>Clear Watch Lists</translation>
    </message>
    <message>
        <source>Reset history</source>
        <translation>Reset history</translation>
    </message>
    <message>
        <source>Account Information</source>
        <translation>Account Information</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>Account Info</translation>
    </message>
    <message>
        <source>Your subscription details</source>
        <translation>Your subscription details</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>Expiry Date</source>
        <translation>Expiry Date</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unlimited</translation>
    </message>
    <message>
        <source>Remaining Days</source>
        <translation>Remaining Days</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>OS</source>
        <translation>OS</translation>
    </message>
    <message>
        <source>Cores</source>
        <translation>Cores</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>RAM</translation>
    </message>
    <message>
        <source>Low Memory Mode</source>
        <translation>Low Memory Mode</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>TMDB API</source>
        <translation>TMDB API</translation>
    </message>
    <message>
        <source>Fetch posters and metadata</source>
        <translation>Fetch posters and metadata</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Logout</translation>
    </message>
    <message>
        <source>Clear session and return to login</source>
        <translation>Clear session and return to login</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>Live TV</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Content Filter</source>
        <translation>Content Filter</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Recordings</translation>
    </message>
    <message>
        <source>Select storage path for Live TV recordings</source>
        <translation>Select storage path for Live TV recordings</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Select Folder</translation>
    </message>
    <message>
        <source>Recording Path</source>
        <translation>Recording Path</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Not selected</translation>
    </message>
    <message>
        <source>This is a subtitle preview</source>
        <translation>This is a subtitle preview</translation>
    </message>
    <message>
        <source>No categories found</source>
        <translation>No categories found</translation>
    </message>
    <message>
        <source>top_navigation_bar_desc</source>
        <translation>Reveal by swiping down, hovering the top edge, or D-Pad UP. Auto-hides after a few seconds.</translation>
    </message>
    <message>
        <source>smart_preview_resume_desc</source>
        <translation>Resume full-screen playback from the exact position reached in episode preview</translation>
    </message>
    <message>
        <source>toggle_tmdb_api</source>
        <translation>Toggle TMDB API</translation>
    </message>
    <message>
        <source>load_on_demand</source>
        <translation>Load on Demand</translation>
    </message>
    <message>
        <source>parental_control_section</source>
        <translation>Parental Control</translation>
    </message>
    <message>
        <source>pin_protection</source>
        <translation>PIN Protection</translation>
    </message>
    <message>
        <source>enter_pin_code</source>
        <translation>Enter PIN Code</translation>
    </message>
    <message>
        <source>select_categories_to_hide</source>
        <translation>Select Categories to Hide</translation>
    </message>
    <message>
        <source>updating_categories</source>
        <translation>Updating...</translation>
    </message>
    <message>
        <source>categories_updated</source>
        <translation>Categories updated successfully</translation>
    </message>
    <message>
        <source>no_recommendations</source>
        <translation>No recommendations available</translation>
    </message>
    <message>
        <source>expiry_label</source>
        <translation>Expiry:</translation>
    </message>
    <message>
        <source>remaining_days_label</source>
        <translation>Remaining Days:</translation>
    </message>
    <message>
        <source>enter_pin</source>
        <translation>Enter PIN Code</translation>
    </message>
    <message>
        <source>incorrect_pin</source>
        <translation>Incorrect PIN</translation>
    </message>
    <message>
        <source>arabic</source>
        <translation>العربية</translation>
    </message>
    <message>
        <source>french</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>turkish</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>german</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>epg_time_shift</source>
        <translation>EPG Time Shift</translation>
    </message>
    <message>
        <source>tmdb_attribution</source>
        <translation>This product uses the TMDB API but is not endorsed or certified by TMDB.</translation>
    </message>
    <message>
        <source>recording_space_warning</source>
        <translation>Please ensure there is enough storage space before recording.</translation>
    </message>
    <message>
        <source>content_filter_hint</source>
        <translation>Enter keywords separated by commas (e.g. news, adult, test)</translation>
    </message>
    <message>
        <source>current_pin</source>
        <translation>Current PIN</translation>
    </message>
    <message>
        <source>change_pin</source>
        <translation>Change PIN</translation>
    </message>
    <message>
        <source>show_recommendations_desc</source>
        <translation>Show recommendations section on dashboard</translation>
    </message>
    <message>
        <source>enter_keywords_comma_separated</source>
        <translation>Enter keywords separated by commas (e.g. news, adult, test)</translation>
    </message>
    <message>
        <source>filter_keywords_hint</source>
        <translation>news, sport, ...</translation>
    </message>
    <message>
        <source>scan_qr_to_copy_device_id</source>
        <translation>Scan QR code with your mobile camera to copy Device ID</translation>
    </message>
    <message>
        <source>device_id_copied</source>
        <translation>Device ID copied to clipboard</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Scheduled Recordings</source>
        <translation>Scheduled Recordings</translation>
    </message>
    <message>
        <source>downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>recording_path</source>
        <translation>Recording Path</translation>
    </message>
    <message>
        <source>add_schedule</source>
        <translation>Add Schedule</translation>
    </message>
    <message>
        <source>Add Scheduled Recording</source>
        <translation>Add Scheduled Recording</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Select Category</translation>
    </message>
    <message>
        <source>Select Channel</source>
        <translation>Select Channel</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>Pick Time</source>
        <translation>Pick Time</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Select...</translation>
    </message>
    <message>
        <source>Please select a channel</source>
        <translation>Please select a channel</translation>
    </message>
    <message>
        <source>Please select start and end times</source>
        <translation>Please select start and end times</translation>
    </message>
    <message>
        <source>End time must be after start time</source>
        <translation>End time must be after start time</translation>
    </message>
    <message>
        <source>Delete Schedule</source>
        <translation>Delete Schedule</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this scheduled recording?</source>
        <translation>Are you sure you want to delete this scheduled recording?</translation>
    </message>
    <message>
        <source>android_bg_record_warning</source>
        <translation>Note for Android users: Background recording may be paused by the system to save battery if the app is completely closed. For guaranteed results, keep the app open.</translation>
    </message>
    <message>
        <source>casting_to</source>
        <translation>Casting to</translation>
    </message>
    <message>
        <source>rescan</source>
        <translation>Rescan</translation>
    </message>
    <message>
        <source>searching_devices</source>
        <translation>Searching for TVs on Wi-Fi...</translation>
    </message>
    <message>
        <source>no_cast_devices</source>
        <translation>No TVs found. Ensure TV &amp; phone are on the same Wi-Fi.</translation>
    </message>
    <message>
        <source>disconnect_cast</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>resume_locally</source>
        <translation>Resume on phone</translation>
    </message>
    <message>
        <source>this_device_info</source>
        <translation>This Device Info</translation>
    </message>
    <message>
        <source>sync_direction</source>
        <translation>Sync Direction</translation>
    </message>
    <message>
        <source>this_device</source>
        <translation>This Device</translation>
    </message>
    <message>
        <source>target_device</source>
        <translation>Target Device</translation>
    </message>
    <message>
        <source>sender</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>receiver</source>
        <translation>Receiver</translation>
    </message>
    <message>
        <source>change_direction</source>
        <translation>Change Direction</translation>
    </message>
    <message>
        <source>target_device_credentials</source>
        <translation>Target Device Credentials</translation>
    </message>
    <message>
        <source>sync_mode</source>
        <translation>Sync Mode</translation>
    </message>
    <message>
        <source>start_sync_now</source>
        <translation>Start Sync Now</translation>
    </message>
    <message>
        <source>enter_pin_for_zelto_connect</source>
        <translation>Enter Security PIN for Zelto Connect</translation>
    </message>
    <message>
        <source>cross_device_sync</source>
        <translation>Cross-Device Sync</translation>
    </message>
    <message>
        <source>target_ip_address</source>
        <translation>Target Device IP</translation>
    </message>
    <message>
        <source>target_pin</source>
        <translation>Security PIN</translation>
    </message>
    <message>
        <source>sync_items</source>
        <translation>Data to Synchronize</translation>
    </message>
    <message>
        <source>user_accounts_sync</source>
        <translation>User Accounts &amp; Playlists</translation>
    </message>
    <message>
        <source>user_accounts_sync_desc</source>
        <translation>Xtream codes, M3U playlists and logins</translation>
    </message>
    <message>
        <source>continue_watching_sync</source>
        <translation>Continue Watching &amp; Progress</translation>
    </message>
    <message>
        <source>continue_watching_sync_desc</source>
        <translation>Resume watching movies and episodes</translation>
    </message>
    <message>
        <source>favorites_sync</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>favorites_sync_desc</source>
        <translation>Channels, movies and series favorites</translation>
    </message>
    <message>
        <source>category_filters_sync</source>
        <translation>Category Filters &amp; Hidden</translation>
    </message>
    <message>
        <source>category_filters_sync_desc</source>
        <translation>Hidden categories and folder ordering</translation>
    </message>
    <message>
        <source>app_settings_sync</source>
        <translation>App &amp; Player Settings</translation>
    </message>
    <message>
        <source>app_settings_sync_desc</source>
        <translation>UI scale, language, and player preferences</translation>
    </message>
    <message>
        <source>api_keys_sync</source>
        <translation>API Keys &amp; AI</translation>
    </message>
    <message>
        <source>api_keys_sync_desc</source>
        <translation>OpenSubtitles and Gemini AI keys</translation>
    </message>
    <message>
        <source>radio_stations_sync</source>
        <translation>Radio Stations</translation>
    </message>
    <message>
        <source>radio_stations_sync_desc</source>
        <translation>Custom added and favorite stations</translation>
    </message>
    <message>
        <source>merge_mode</source>
        <translation>Merge with existing</translation>
    </message>
    <message>
        <source>merge_mode_desc</source>
        <translation>Safely adds new items without deleting current data</translation>
    </message>
    <message>
        <source>replace_mode</source>
        <translation>Replace completely</translation>
    </message>
    <message>
        <source>replace_mode_desc</source>
        <translation>Overwrites data to match source device 100%</translation>
    </message>
    <message>
        <source>syncing</source>
        <translation>Syncing...</translation>
    </message>
    <message>
        <source>sync_success_title</source>
        <translation>Sync Completed</translation>
    </message>
    <message>
        <source>sync_success_desc</source>
        <translation>The selected data was successfully synchronized.</translation>
    </message>
    <message>
        <source>sync_failed_title</source>
        <translation>Sync Failed</translation>
    </message>
    <message>
        <source>accounts_synced</source>
        <translation>Accounts</translation>
    </message>
    <message>
        <source>watchlist_synced</source>
        <translation>Watchlist items</translation>
    </message>
    <message>
        <source>favorites_synced</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>settings_synced</source>
        <translation>Settings updated</translation>
    </message>
    <message>
        <source>api_keys_synced</source>
        <translation>API Keys updated</translation>
    </message>
    <message>
        <source>checking_device_connection</source>
        <translation>Checking device connection...</translation>
    </message>
    <message>
        <source>verifying_security_pin</source>
        <translation>Verifying security PIN...</translation>
    </message>
    <message>
        <source>transferring_encrypted_data</source>
        <translation>Transferring encrypted data...</translation>
    </message>
    <message>
        <source>sync_completed_stage</source>
        <translation>Sync completed successfully!</translation>
    </message>
    <message>
        <source>show_qr_code</source>
        <translation>Show QR Code</translation>
    </message>
    <message>
        <source>qr_code_sync_tip</source>
        <translation>Scan this QR code with your mobile camera to quickly view connection IP and PIN</translation>
    </message>
    <message>
        <source>auto_discover_devices</source>
        <translation>Auto-Discover Devices</translation>
    </message>
    <message>
        <source>searching_devices_network</source>
        <translation>Searching local Wi-Fi...</translation>
    </message>
    <message>
        <source>no_devices_found_network</source>
        <translation>No Zelto Connect devices found on local network.</translation>
    </message>
    <message>
        <source>scan_qr_camera</source>
        <translation>Scan QR with Camera</translation>
    </message>
    <message>
        <source>point_camera_at_qr</source>
        <translation>Point camera at the QR code on the other device</translation>
    </message>
    <message>
        <source>import_from_target</source>
        <translation>Import to this device</translation>
    </message>
    <message>
        <source>import_from_target_desc</source>
        <translation>Copy accounts and data from target device to here</translation>
    </message>
    <message>
        <source>export_to_target</source>
        <translation>Send from this device</translation>
    </message>
    <message>
        <source>export_to_target_desc</source>
        <translation>Send accounts and data from here to target device</translation>
    </message>
    <message>
        <source>sync_guide_title</source>
        <translation>How Cross-Device Sync Works</translation>
    </message>
    <message>
        <source>sync_guide_tip_1</source>
        <translation>Both devices (PC &amp; Phone) must be on the same Wi-Fi network.</translation>
    </message>
    <message>
        <source>sync_guide_tip_2</source>
        <translation>You only initiate the sync from ONE device. No need to register IPs on both!</translation>
    </message>
    <message>
        <source>sync_guide_tip_3</source>
        <translation>To copy PC -&gt; Phone: On your phone select "Import to this device", tap "Auto-Discover" or "Scan QR", then tap "Start Sync Now".</translation>
    </message>
    <message>
        <source>sync_guide_tip_4</source>
        <translation>Merge mode adds playlists safely without deleting current ones. Replace mode overwrites everything.</translation>
    </message>
    <message>
        <source>device_ready</source>
        <translation>Online &amp; Ready</translation>
    </message>
    <message>
        <source>discovered_devices</source>
        <translation>Discovered Devices:</translation>
    </message>
    <message>
        <source>ai_assistant</source>
        <translation>AI Assistant</translation>
    </message>
    <message>
        <source>ai_settings</source>
        <translation>AI Settings</translation>
    </message>
    <message>
        <source>ai_key_missing</source>
        <translation>Please configure your Gemini API Key in AI Settings.</translation>
    </message>
    <message>
        <source>ai_connection_error</source>
        <translation>Error connecting to AI service.</translation>
    </message>
    <message>
        <source>ai_connection_failed</source>
        <translation>Failed to reach AI service.</translation>
    </message>
    <message>
        <source>ai_family_check</source>
        <translation>Family Safety Check</translation>
    </message>
    <message>
        <source>ai_chat_hint</source>
        <translation>Ask about movies or app usage...</translation>
    </message>
    <message>
        <source>ai_save_key</source>
        <translation>Save Key</translation>
    </message>
    <message>
        <source>ai_clear_key</source>
        <translation>Clear Key</translation>
    </message>
    <message>
        <source>ai_key_hint</source>
        <translation>Enter your Gemini API Key</translation>
    </message>
    <message>
        <source>ai_clear_cache</source>
        <translation>Clear AI Cache</translation>
    </message>
    <message>
        <source>ai_cache_cleared</source>
        <translation>AI Cache Cleared</translation>
    </message>
    <message>
        <source>ai_key_saved</source>
        <translation>API Key Saved</translation>
    </message>
    <message>
        <source>ai_key_cleared</source>
        <translation>API Key Cleared</translation>
    </message>
    <message>
        <source>ai_settings_desc</source>
        <translation>Configure AI assistant for movie recommendations and family safety checks.</translation>
    </message>
    <message>
        <source>ai_not_suitable</source>
        <translation>Not suitable for family</translation>
    </message>
    <message>
        <source>ai_suitable</source>
        <translation>Suitable for family</translation>
    </message>
    <message>
        <source>ai_needs_guidance</source>
        <translation>Parental guidance needed</translation>
    </message>
    <message>
        <source>ai_safety_error</source>
        <translation>Safety Check Error</translation>
    </message>
    <message>
        <source>ai_response_blocked</source>
        <translation>The AI model blocked the response or returned an empty result. Please try again.</translation>
    </message>
    <message>
        <source>ai_suggest_1</source>
        <translation>Recommend the best 3 action movies in the last two years.</translation>
    </message>
    <message>
        <source>ai_suggest_2</source>
        <translation>What are the highest rated mystery and drama series?</translation>
    </message>
    <message>
        <source>ai_suggest_3</source>
        <translation>I want suggestions for fun family comedy movies.</translation>
    </message>
    <message>
        <source>ai_suggest_4</source>
        <translation>Recommend 3 sci-fi series worth watching.</translation>
    </message>
    <message>
        <source>ai_suggest_5</source>
        <translation>What are the best psychological horror movies?</translation>
    </message>
    <message>
        <source>ai_suggest_6</source>
        <translation>Give me a list of the best classic romantic movies.</translation>
    </message>
    <message>
        <source>ai_save_settings</source>
        <translation>Save Settings</translation>
    </message>
    <message>
        <source>ai_test_connection</source>
        <translation>Test Connection</translation>
    </message>
    <message>
        <source>ai_clear_settings</source>
        <translation>Clear Settings</translation>
    </message>
    <message>
        <source>ai_select_provider</source>
        <translation>Select Provider</translation>
    </message>
    <message>
        <source>ai_api_key</source>
        <translation>API Key</translation>
    </message>
    <message>
        <source>ai_selected_model</source>
        <translation>Selected Model</translation>
    </message>
    <message>
        <source>ai_get_free_key</source>
        <translation>Get a free key from</translation>
    </message>
    <message>
        <source>radio_stations</source>
        <translation>Radio Stations</translation>
    </message>
    <message>
        <source>search_radio_station</source>
        <translation>Search Radio Station</translation>
    </message>
    <message>
        <source>remove_station</source>
        <translation>Remove Station</translation>
    </message>
    <message>
        <source>update_available</source>
        <translation>Update Available</translation>
    </message>
    <message>
        <source>update_new_version</source>
        <translation>A new version is available!</translation>
    </message>
    <message>
        <source>update_latest_version</source>
        <translation>Latest Version:</translation>
    </message>
    <message>
        <source>update_release_notes</source>
        <translation>Release Notes:</translation>
    </message>
    <message>
        <source>update_later</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>update_now</source>
        <translation>Update Now</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Sync Live</source>
        <translation>Sync Live</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Fullscreen</translation>
    </message>
    <message>
        <source>Exit Fullscreen</source>
        <translation>Exit Fullscreen</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Aspect Ratio</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Next: %1</translation>
    </message>
    <message>
        <source>next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>please_enter_name</source>
        <translation>Please enter a name</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Please enter an API Key</source>
        <translation>Please enter an API Key</translation>
    </message>
    <message>
        <source>Please enter an API Key first</source>
        <translation>Please enter an API Key first</translation>
    </message>
    <message>
        <source>Testing connection...</source>
        <translation>Testing connection...</translation>
    </message>
    <message>
        <source>Response from </source>
        <translation>Response from </translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>API Key</translation>
    </message>
    <message>
        <source>Selected Model</source>
        <translation>Selected Model</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>Base URL</translation>
    </message>
    <message>
        <source>Connection Successful</source>
        <translation>Connection Successful</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>Connection Failed</translation>
    </message>
    <message>
        <source>Violence &amp; Gore: </source>
        <translation>Violence &amp; Gore: </translation>
    </message>
    <message>
        <source>Nudity &amp; Sexual Content: </source>
        <translation>Nudity &amp; Sexual Content: </translation>
    </message>
    <message>
        <source>Profanity &amp; Language: </source>
        <translation>Profanity &amp; Language: </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Select Voice Language</source>
        <translation>Select Voice Language</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>not available</translation>
    </message>
    <message>
        <source>Change Voice Language</source>
        <translation>Change Voice Language</translation>
    </message>
    <message>
        <source>Speech recognition not available on this device</source>
        <translation>Speech recognition not available on this device</translation>
    </message>
    <message>
        <source>next_episode_in_seconds</source>
        <translation>Starting in @seconds s</translation>
    </message>
    <message>
        <source>next_episode_starting</source>
        <translation>Starting…</translation>
    </message>
    <message>
        <source>favorite_added</source>
        <translation>@name: added to favourites ⭐</translation>
    </message>
    <message>
        <source>favorite_removed</source>
        <translation>@name: removed from favourites</translation>
    </message>
    <message>
        <source>feedback_heading</source>
        <translation>We value your opinion and feedback to improve the app</translation>
    </message>
    <message>
        <source>feedback_name_label</source>
        <translation>Name (optional)</translation>
    </message>
    <message>
        <source>feedback_email_label</source>
        <translation>Email (optional)</translation>
    </message>
    <message>
        <source>feedback_message_label</source>
        <translation>Message (required)</translation>
    </message>
    <message>
        <source>feedback_remove_image</source>
        <translation>Remove picture</translation>
    </message>
    <message>
        <source>feedback_message_required</source>
        <translation>Please write your message before sending</translation>
    </message>
    <message>
        <source>feedback_image_size</source>
        <translation>Picture size:</translation>
    </message>
    <message>
        <source>feedback_image_too_large</source>
        <translation>The picture is larger than 5 MB. Please choose a smaller one.</translation>
    </message>
    <message>
        <source>feedback_image_unreadable</source>
        <translation>The picture could not be opened. Please choose another one.</translation>
    </message>
    <message>
        <source>feedback_sent</source>
        <translation>Your message was sent. Thank you for your feedback!</translation>
    </message>
    <message>
        <source>feedback_send_failed</source>
        <translation>Your message could not be sent. Check your internet connection and try again.</translation>
    </message>
    <message>
        <source>ai_clipboard_empty</source>
        <translation>The clipboard holds no text or picture</translation>
    </message>
    <message>
        <source>ai_clear_chat</source>
        <translation>Clear chat</translation>
    </message>
    <message>
        <source>ai_copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>ai_paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>ai_paste_tip</source>
        <translation>Paste text or a picture</translation>
    </message>
    <message>
        <source>ai_attach_image</source>
        <translation>Attach picture</translation>
    </message>
    <message>
        <source>ai_suggested_questions</source>
        <translation>Suggested questions</translation>
    </message>
    <message>
        <source>ai_confirm_clear</source>
        <translation>Confirm clearing</translation>
    </message>
    <message>
        <source>ai_confirm_clear_question</source>
        <translation>Are you sure you want to clear all conversations?</translation>
    </message>
    <message>
        <source>ai_why_own_key</source>
        <translation>Why do I need my own API key?</translation>
    </message>
    <message>
        <source>ai_why_own_key_answer</source>
        <translation>The free built-in key is shared by all users, and the assistant may stop working when the app reaches its request limit.
With your own key the assistant keeps working without interruption. You can choose between several free providers.</translation>
    </message>
    <message>
        <source>ai_local_server_note</source>
        <translation>Note: if the server runs on another device on your network (or you connect from a phone), replace localhost with that device's IP address.</translation>
    </message>
    <message>
        <source>ai_error_timeout</source>
        <translation>The AI server did not answer within 45 seconds. Please try again.</translation>
    </message>
    <message>
        <source>ai_quota_title</source>
        <translation>Free quota reached</translation>
    </message>
    <message>
        <source>ai_quota_message</source>
        <translation>The free service reached its limit, so the backup service took over. Add your own key in the settings to avoid interruptions.</translation>
    </message>
    <message>
        <source>ai_chat_error</source>
        <translation>Sorry, something went wrong while handling your request.

**Technical details:**</translation>
    </message>
    <message>
        <source>ai_model_too_large</source>
        <translation>The local model you chose is too large: it used all of the device's memory (RAM/VRAM) and crashed. Please choose a smaller model (such as 8B or 7B) in the settings.</translation>
    </message>
    <message>
        <source>ai_error_slow_server</source>
        <translation>The AI server took longer than usual to handle the request. Please try again, or add a free Gemini key in the settings to connect directly.</translation>
    </message>
    <message>
        <source>ai_error_firewall</source>
        <translation>The connection was blocked by a network firewall (error code @code).</translation>
    </message>
    <message>
        <source>ai_error_proxy_busy</source>
        <translation>The relay server is busy or slow at the moment (error code @code). Please try again.</translation>
    </message>
    <message>
        <source>ai_error_provider_busy</source>
        <translation>The AI provider is under heavy load right now. Please try again in a moment.</translation>
    </message>
    <message>
        <source>ai_error_details</source>
        <translation>Details:</translation>
    </message>
    <message>
        <source>ai_error_model_unavailable</source>
        <translation>The service is not available right now. Please check the model name in the settings.</translation>
    </message>
    <message>
        <source>ai_error_status</source>
        <translation>Connecting to the AI failed (error code @code).</translation>
    </message>
    <message>
        <source>microphone_permission_required</source>
        <translation>Microphone permission is required for voice search</translation>
    </message>
    <message>
        <source>no_playlist_added</source>
        <translation>No playlist added. Please add your media from the website.</translation>
    </message>
    <message>
        <source>logout_and_exit_question</source>
        <translation>Are you sure you want to log out and close the app?</translation>
    </message>
    <message>
        <source>channels_load_failed</source>
        <translation>Failed to load channels</translation>
    </message>
    <message>
        <source>retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>display_mode_fill</source>
        <translation>Fill the screen</translation>
    </message>
    <message>
        <source>display_mode_natural</source>
        <translation>16:9 (natural)</translation>
    </message>
    <message>
        <source>display_mode</source>
        <translation>Display Mode</translation>
    </message>
    <message>
        <source>playlist_decryption_failed</source>
        <translation>The playlist's data could not be decrypted</translation>
    </message>
    <message>
        <source>login_unreachable</source>
        <translation>Could not reach the server. Check the server URL and your internet connection.</translation>
    </message>
    <message>
        <source>login_refused</source>
        <translation>Wrong sign-in details (user name or password).</translation>
    </message>
    <message>
        <source>login_failed_try_again</source>
        <translation>Signing in failed. Check the details and try again.</translation>
    </message>
    <message>
        <source>profile_update_failed</source>
        <translation>Could not update the account details. Check your internet connection.</translation>
    </message>
    <message>
        <source>activate_user_failed</source>
        <translation>Failed to activate user:</translation>
    </message>
    <message>
        <source>add_new_user</source>
        <translation>Add New User</translation>
    </message>
    <message>
        <source>invalid_url_title</source>
        <translation>Invalid URL</translation>
    </message>
    <message>
        <source>check_server_url</source>
        <translation>Please check and edit the server URL</translation>
    </message>
    <message>
        <source>no_url</source>
        <translation>No URL</translation>
    </message>
    <message>
        <source>choose_file</source>
        <translation>Choose File</translation>
    </message>
    <message>
        <source>radio_stations_unreachable</source>
        <translation>The radio stations could not be loaded. Check your internet connection and choose Retry.</translation>
    </message>
    <message>
        <source>radio_search_unreachable</source>
        <translation>The station search did not reach the radio directory. Check your internet connection and choose Retry.</translation>
    </message>
    <message>
        <source>cast_no_network</source>
        <translation>No network is available to look for TVs. Connect this device to your home network (Wi-Fi or cable), then choose Rescan.</translation>
    </message>
    <message>
        <source>provider_code_network_error</source>
        <translation>The provider service could not be reached. Check your internet connection and try again.</translation>
    </message>
    <message>
        <source>voice_language_not_spoken</source>
        <translation>Voice input is not available in this language on this device. It understands: @languages.</translation>
    </message>
    <message>
        <source>voice_languages_spoken</source>
        <translation>Voice input understands: @languages</translation>
    </message>
    <message>
        <source>sync_no_devices_found</source>
        <translation>No devices found. On the other device open Zelto Connect on the same network, or type its IP address and PIN below.</translation>
    </message>
    <message>
        <source>16:9 Natural</source>
        <translation>16:9 Natural</translation>
    </message>
    <message>
        <source>All Channels</source>
        <translation>All Channels</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Back to Categories</source>
        <translation>Back to Categories</translation>
    </message>
    <message>
        <source>Back to Dashboard</source>
        <translation>Back to Dashboard</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enter PIN Code</source>
        <translation>Enter PIN Code</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>Fill Screen</source>
        <translation>Fill Screen</translation>
    </message>
    <message>
        <source>Live Channels</source>
        <translation>Live Channels</translation>
    </message>
    <message>
        <source>No channels</source>
        <translation>No channels</translation>
    </message>
    <message>
        <source>No results for</source>
        <translation>No results for</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Recently Watched</source>
        <translation>Recently Watched</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Reconnecting...</translation>
    </message>
    <message>
        <source>Search channels...</source>
        <translation>Search channels...</translation>
    </message>
    <message>
        <source>Select a channel to play</source>
        <translation>Select a channel to play</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Streaming</translation>
    </message>
    <message>
        <source>section_unavailable</source>
        <translation>This section could not start. Restart the player to try again.</translation>
    </message>
</context>
</TS>
